/*
 * Answers the commands behind a person's page: the profile with its counts, the videos and the
 * questions. The videos come from videosOf, which joins what the owner published, the videos the
 * detail screen knows and the rest of the catalogue. The profile's video count, the
 * "userachievement" pages and works() all go through it, so they agree. install puts the star's
 * extra videos into the catalogue before it adds the routes that list them.
 */
#include "tools/devserver/routes/PersonPageCommands.h"
#include "tools/devserver/routes/CommandReply.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/GiftListCommands.h"
#include "tools/devserver/routes/PageQuery.h"
#include "tools/devserver/world/FollowGraph.h"
#include "tools/devserver/world/PersonCard.h"
#include "tools/devserver/world/SampleCatalogue.h"
#include "tools/devserver/world/SampleFeedContent.h"
#include "tools/devserver/world/SampleQuestions.h"
#include "tools/devserver/world/SampleVideos.h"

#include <memory>

namespace {
const QString sampleStar = QStringLiteral("10002");
const QString sampleAccount = QStringLiteral("10001");
// The star's videos beyond the two the detail screen knows: two pages in all.
constexpr int starExtraVideos = 23;

// Whose page a request asks for: the named user, else the signed-in one.
QString ownerOf(const QVariantMap& in, const QVariantMap& viewer)
{
    const QString named = in.value("user_id").toString();
    return named.isEmpty() ? viewer.value("user_id").toString() : named;
}

// The star's extra videos live in the catalogue, so likes, plays and "getvideoinfo" know them.
constexpr int firstExtraId = 34001;

// Ids run without gaps from 34001 to 34023 for the 23 extra videos.
QString extraId(int i)
{
    return QString::number(firstExtraId + i);
}

// Everything follows from the index, so each start builds the same videos. For i = 5 the id is
// 34006, the clip "gym" (5 % 3 = 2), the note the second one (5 % 4 = 1), the comment count 100000
// and the gift count 2.
QVariantMap extraVideo(int i)
{
    static const char* const clips[] = {"run", "track", "gym"};
    static const char* const notes[] = {"间歇跑八组", "核心训练", "拉伸放松", "周末长距离"};
    const QString clip = QString::fromLatin1(clips[i % 3]);
    // An id among the marked videos gets no address, while the rest of its row is filled as usual.
    const bool playable = !SampleFeedContent::markedVideos().contains(extraId(i));
    static const int counts[] = {99999, 100000, 123456, 7};
    return {{"video_id", extraId(i)},
            {"video_state", "10"},
            {"video_note", QString::fromUtf8(notes[i % 4])},
            {"upload_user_id", sampleStar},
            {"upload_user_name", QStringLiteral("林教练")},
            {"user_id", sampleStar},
            {"user_name", QStringLiteral("林教练")},
            {"user_type", "12"},
            {"video_uri", playable ? "/media/" + clip + ".mp4" : QString()},
            {"hls_uri", ""},
            {"comment_count", QString::number(counts[i % 4])},
            {"gift_count", QString::number(i % 3)},
            {"activity_name", ""},
            {"invite_result", QVariantList()}};
}

// A video the detail screen knows, as the list gives it; none once deleted.
std::optional<QVariantMap> knownVideo(DevServer& server, const QString& videoId, const QString& viewerId)
{
    // info() alone does not settle it: a deleted video is ruled out by its own check.
    auto video = server.videos().info(videoId, viewerId, server.url("/media"));
    if (!video || server.videos().isDeleted(videoId))
        return std::nullopt;
    // Gives the row the keys that the extra videos carry as well: the uploader under "user_id"
    // too, and an "invite_result" list even when there are no invitations. The comment count is
    // taken from the comments as they are now.
    video->insert("user_id", video->value("upload_user_id"));
    video->insert("comment_count", QString::number(server.videos().comments(videoId).size()));
    if (!video->contains("invite_result"))
        video->insert("invite_result", QVariantList());
    return video;
}

// Builds the whole list on each call; callers cut their page from it. The order is published,
// known, then others, and a change to it moves videos between pages.
QVariantList videosOf(DevServer& server, const QString& ownerId, const QString& viewerId)
{
    const SampleCatalogue& catalogue = server.data().catalogue();
    // What the owner published here comes first, newest first.
    const QStringList published = catalogue.publishedIdsOf(ownerId);
    QVariantList rows = SampleFeedContent::absolute(catalogue.videoItems(published, viewerId), server.host()).toList();
    QStringList known;
    if (ownerId == sampleStar)
        known = {"30001", "30004"};
    else if (ownerId == sampleAccount)
        known = {"30002"};
    // `known` keeps an id even when knownVideo gives no row for it, so a deleted video is not
    // brought back by the catalogue loop further down.
    for (const QString& id : std::as_const(known))
        if (const auto video = knownVideo(server, id, viewerId))
            rows.append(*video);
    // Then every other video of theirs a list shows: the star's older ones, and what the feeds
    // list of them, so a feed's video is always on its uploader's page.
    QStringList others;
    if (ownerId == sampleStar)
        for (int i = 0; i < starExtraVideos; ++i)
            others.append(extraId(i));
    // The star's extra videos are in the catalogue as well, so ids already collected must be
    // skipped here or they could be listed twice.
    for (const QString& id : catalogue.videoIdsOf(ownerId))
        if (!published.contains(id) && !known.contains(id) && !others.contains(id))
            others.append(id);
    return rows + SampleFeedContent::absolute(catalogue.videoItems(others, viewerId), server.host()).toList();
}

// A page past the end gives an empty "page_result", not a failure.
QVariantMap paged(const QVariantList& rows, const PageQuery& page)
{
    const int total = int(rows.size());
    return QVariantMap{{"page_result", rows.mid(page.first(total), page.end(total) - page.first(total))}};
}

}

QVariantList PersonPageCommands::works(DevServer& server, const QString& ownerId, const QString& viewerId)
{
    return videosOf(server, ownerId, viewerId);
}

// Each extra video gets an age in minutes, (16 + i) days and one hour: 23100 for 34001 and 54780
// for 34023. A higher id is therefore an older video.
void PersonPageCommands::install(DevServer& server)
{
    // Older than the videos the detail knows: one a day from sixteen days back.
    for (int i = 0; i < starExtraVideos; ++i)
        server.data().catalogue().addSampleVideo(extraVideo(i), 0, i, (16 + i) * 24 * 60 + 60);
    // The handlers keep references to the server and its questions, so both must live as long as
    // the routes.
    SampleQuestions& questions = server.questions();

    server.route("getuserinfo", [&server, &questions](const QVariantMap& env) {
        const auto viewer = server.userOf(env);
        if (!viewer)
            return CommandReply::fail(CommandReply::notSignedIn);
        const QString viewerId = viewer->value("user_id").toString();
        const QString owner = ownerOf(DevServer::infoOf(env), *viewer);
        const auto profile = PersonCard::of(server, owner);
        if (!profile)
            return CommandReply::fail(QStringLiteral("该用户不存在"));
        // The counts go into a copy of the card and replace any it already had under the same
        // keys.
        QVariantMap record = *profile;
        // Counted from the same list that "userachievement" pages through, as this viewer sees it,
        // so the number matches the rows.
        record.insert("achievement_video_count", QString::number(videosOf(server, owner, viewerId).size()));
        record.insert("question_all_total", QString::number(questions.answersOf(owner).size()));
        record.insert("fans_count", QString::number(server.follows().fansOf(owner).size()));
        record.insert("attention_count", QString::number(server.follows().followsOf(owner).size()));
        record.insert("praise_sent_count", QString::number(GiftListCommands::likesGiven(server, owner).size()));
        record.insert("gift_received_count", QString::number(GiftListCommands::giftsReceived(server, owner).size()));
        // The follow state is set only on someone else's page, as nobody can follow themselves.
        if (owner != viewerId)
            record.insert("attention_state", server.follows().follows(viewerId, owner) ? "true" : "false");
        return CommandReply::ok(record);
    });

    // Needs a signed-in viewer even when "user_id" names someone else, because the rows are built
    // as that viewer sees them.
    server.route("userachievement", [&server](const QVariantMap& env) {
        const auto viewer = server.userOf(env);
        if (!viewer)
            return CommandReply::fail(CommandReply::notSignedIn);
        const auto page = PageQuery::from(DevServer::infoOf(env));
        if (!page)
            return CommandReply::fail(CommandReply::badParameters);
        const QString viewerId = viewer->value("user_id").toString();
        return CommandReply::ok(paged(videosOf(server, ownerOf(DevServer::infoOf(env), *viewer), viewerId), *page));
    });

    // Unlike the two commands above, this one serves a named user's questions without a sign-in.
    // The page is checked first, so a bad page is reported before a missing sign-in.
    server.route("useranswer", [&server, &questions](const QVariantMap& env) {
        const auto page = PageQuery::from(DevServer::infoOf(env));
        if (!page)
            return CommandReply::fail(CommandReply::badParameters);
        const QString named = DevServer::infoOf(env).value("user_id").toString();
        const auto viewer = server.userOf(env);
        // Past this check there is a viewer whenever `named` is empty, which the use of `viewer`
        // below relies on.
        if (named.isEmpty() && !viewer)
            return CommandReply::fail(CommandReply::notSignedIn);
        return CommandReply::ok(
            paged(questions.answersOf(named.isEmpty() ? viewer->value("user_id").toString() : named), *page));
    });
}
