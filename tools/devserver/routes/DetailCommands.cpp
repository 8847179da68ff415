/*
 * Answers the commands behind a video's detail page: its details, comments, play counts and likes.
 * Videos live in two places, SampleVideos and the catalogue, so the handlers that write try the
 * first and turn to the second when it does not take the video. Input is checked in full before
 * anything is stored, and notices go out only after a change was accepted. Commenting, deleting a
 * comment and liking need a signed-in user, while reading and play reports do not.
 */
#include "tools/devserver/routes/DetailCommands.h"
#include "tools/devserver/routes/CommandReply.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/Base64Text.h"
#include "tools/devserver/routes/PageQuery.h"
#include "tools/devserver/routes/WireNumber.h"
#include "tools/devserver/world/ActionNotices.h"
#include "tools/devserver/world/StateStore.h"
#include "tools/devserver/world/VideoLookup.h"
#include "tools/devserver/world/VideoTallies.h"

namespace {
// A play report covers what one app saw since its last report: a few videos, a few plays each.
constexpr int maxPlayRows = 100;
// This cap also keeps each count small enough that the later narrowing to int loses nothing.
constexpr qint64 maxPlaysPerRow = 1000;
// Counted in UTF-16 units of the decoded text, not of the Base64: 1000 units pass, 1001 are
// refused.
constexpr int maxCommentLength = 1000;
}

void DetailCommands::install(DevServer& server)
{
    // The handlers capture these references and run long after install returns. They reach the
    // server's own objects, which must outlive the routes.
    SampleVideos& videos = server.videos();
    SampleCatalogue& catalogue = server.data().catalogue();
    auto viewer = [&server](const QVariantMap& envelope) { return server.userOf(envelope); };

    server.route("getvideoinfo", [&server, viewer](const QVariantMap& env) {
        const auto user = viewer(env);
        // Signing in is optional: without a user the detail is asked for with an empty viewer id.
        const auto data = VideoLookup::detail(server, DevServer::infoOf(env).value("video_id").toString(),
                                              user ? user->value("user_id").toString() : QString());
        return data ? CommandReply::ok(*data) : CommandReply::fail(CommandReply::noVideo, "-1");
    });

    // Comments: "getusercommentinfo" all of them, "getvipcommentinfo" those of stars (type 11 up).
    for (const char* command : {"getusercommentinfo", "getvipcommentinfo"}) {
        // Worked out while registering and captured by value, so both commands share one handler
        // body and differ only in this flag.
        const bool vipOnly = QLatin1String(command) == QLatin1String("getvipcommentinfo");
        server.route(command, [&videos, vipOnly](const QVariantMap& env) {
            const QVariantMap in = DevServer::infoOf(env);
            const auto page = PageQuery::from(in);
            if (!page)
                return CommandReply::fail(CommandReply::badParameters);
            // The whole list is read even for the stars' command, because the reply carries both
            // totals whichever rows it shows. With 25 comments, 3 of them by stars, either command
            // reports "25" and "3".
            const QList<QVariantMap> all = videos.comments(in.value("root_id").toString());
            QList<QVariantMap> stars;
            // A type that is no number converts to 0, so its row counts as an ordinary comment.
            for (const QVariantMap& row : all)
                if (row.value("comment_user_type").toInt() >= 11)
                    stars.append(row);
            const QList<QVariantMap>& shown = vipOnly ? stars : all;
            QVariantList rows;
            // The page bounds are taken from the list being shown, not from the full one, so the
            // stars' pages are counted over stars only.
            for (int i = page->first(int(shown.size())); i < page->end(int(shown.size())); ++i)
                rows.append(shown[i]);
            return CommandReply::ok(QVariantMap{{"page_result", rows},
                                                {"comment_count", QString::number(all.size())},
                                                {"vip_comment_count", QString::number(stars.size())}});
        });
    }

    server.route("docomment", [&server, &videos, &catalogue, viewer](const QVariantMap& env) {
        const auto user = viewer(env);
        if (!user)
            return CommandReply::fail(CommandReply::notSignedIn);
        const QVariantMap in = DevServer::infoOf(env);
        // The text is Base64 of UTF-8 and the ids are texts; of the people named, only those who
        // exist are told.
        const auto decoded = Base64Text::decoded(in.value("comment_text").toString());
        // The types are checked because toString() would turn a number into a text without
        // complaint, and the raw values are stored in the row below.
        if (!decoded || in.value("commented_id").typeId() != QMetaType::QString
            || in.value("root_id").typeId() != QMetaType::QString)
            return CommandReply::fail(CommandReply::badParameters);
        const QString text = *decoded;
        const QString type = in.value("commented_type").toString();
        const QString videoId = in.value("root_id").toString();
        // A comment answers the video itself ("2", named again as the one commented on) or one of
        // its comments ("3"), whose author is told as well.
        std::optional<QString> repliedAuthor;
        // If no comment of this video has the given id, repliedAuthor stays unset and the check
        // below refuses the reply. A comment of another video is not found here, so it cannot be
        // answered under this one.
        if (type == QLatin1String("3"))
            for (const QVariantMap& other : videos.comments(videoId))
                if (other.value("comment_id") == in.value("commented_id").toString())
                    repliedAuthor = other.value("comment_user_id").toString();
        const bool answersVideo = type == QLatin1String("2") && in.value("commented_id").toString() == videoId;
        // Exactly one of two things must hold: the comment names the video itself, or it found the
        // comment it answers. Any other commented_type meets neither and is refused.
        if (text.isEmpty() || text.size() > maxCommentLength || (!answersVideo && !repliedAuthor))
            return CommandReply::fail(CommandReply::badParameters);
        // The author's id, name and type come from the signed-in user, never from the request, so
        // a comment cannot be posted under another name.
        const QVariantMap row{{"comment_user_id", user->value("user_id")},
                              {"comment_user_name", user->value("user_name")},
                              {"comment_user_type", user->value("user_type")},
                              {"comment_text", text},
                              {"commented_type", in.value("commented_type")},
                              {"commented_id", in.value("commented_id")}};
        // A video counts as listed when SampleVideos knows it, or when the catalogue has it and it
        // was not deleted. Without the isDeleted test, a deleted video the catalogue still holds
        // would take comments.
        const bool listed = videos.knows(videoId) || (!videos.isDeleted(videoId) && catalogue.hasVideo(videoId));
        const auto kept = listed ? videos.addComment(videoId, row) : std::nullopt;
        if (!kept)
            return CommandReply::fail(CommandReply::badParameters);
        // Called only once the comment is kept, as the notice needs the stored result. The replied
        // author is empty when the video itself was answered.
        ActionNotices::commented(server, user->value("user_id").toString(), videoId, *kept, repliedAuthor.value_or(""),
                                 in.value("notify_user").toStringList());
        return CommandReply::ok();
    });

    server.route("deletecomment", [&videos, viewer](const QVariantMap& env) {
        const auto user = viewer(env);
        if (!user)
            return CommandReply::fail(CommandReply::notSignedIn);
        // The result is the reason for refusing, and empty means the comment was removed. The
        // user's id goes along with the comment's.
        const QString problem = videos.removeComment(DevServer::infoOf(env).value("comment_id").toString(),
                                                     user->value("user_id").toString());
        return problem.isEmpty() ? CommandReply::ok() : CommandReply::fail(problem);
    });

    server.route("addvideoplaycount", [&videos, &catalogue, viewer](const QVariantMap& env) {
        // Every row is checked before any is counted: a refused list changes nothing.
        const QVariant list = DevServer::infoOf(env).value("video_statistic");
        // A missing field has no list type and is refused here as well. 100 rows pass, 101 do not.
        if (list.typeId() != QMetaType::QVariantList || list.toList().isEmpty() || list.toList().size() > maxPlayRows)
            return CommandReply::fail(CommandReply::badParameters);
        // Rows are kept in order and not merged, so a video named in two rows has both counts
        // added.
        QList<QPair<QString, qint64>> plays;
        for (const QVariant& row : list.toList()) {
            const QString videoId = row.toMap().value("video_id").toString();
            const auto count = WireNumber::whole(row.toMap().value("play_count"), 1, maxPlaysPerRow);
            if (!count || !(videos.knows(videoId) || catalogue.hasVideo(videoId)))
                return CommandReply::fail(CommandReply::badParameters);
            plays.append({videoId, *count});
        }
        // Without a signed-in user the id is empty and the plays are still counted.
        const QString userId = viewer(env).value_or(QVariantMap()).value("user_id").toString();
        // Each row goes to SampleVideos first; the catalogue counts it only when that returns
        // false, so no play is counted in both.
        for (const auto& [videoId, count] : plays)
            if (!videos.addPlays(videoId, userId, int(count)))
                catalogue.addPlays(videoId, userId, count);
        return CommandReply::ok();
    });

    server.route("praisevideodo", [&server, &videos, &catalogue, viewer](const QVariantMap& env) {
        const auto user = viewer(env);
        if (!user)
            return CommandReply::fail(CommandReply::notSignedIn);
        const QVariantMap in = DevServer::infoOf(env);
        // Only the exact texts "true" and "false" pass. A missing mark is refused and not read as
        // taking a like back.
        const QString mark = in.value("action_mark").toString();
        if (mark != QLatin1String("true") && mark != QLatin1String("false"))
            return CommandReply::fail(CommandReply::badParameters);
        const QString videoId = in.value("video_id").toString();
        const QString userId = user->value("user_id").toString();
        const bool praised = mark == QLatin1String("true");
        // Must be read before the like is set, or the new like would already show here and no
        // notice would ever go out. Liking a video twice tells its uploader once; taking a like
        // back tells nobody.
        const bool before = server.state().tallies().countsOf(videoId, userId).praisedByViewer;
        // The catalogue is asked only when SampleVideos did not take the change. If neither did,
        // the command is refused.
        const bool done = videos.setPraised(videoId, userId, praised) || catalogue.setPraise(videoId, userId, praised);
        if (done && praised && !before)
            ActionNotices::liked(server, userId, videoId);
        return done ? CommandReply::ok() : CommandReply::fail(CommandReply::badParameters);
    });
}
