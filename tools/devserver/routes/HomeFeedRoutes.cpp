/*
 * Fills the catalogue with a numbered run of sample videos when installed, then answers two paged
 * feed commands from it. Both handlers go the same way: the token in "base" gives the viewer,
 * "info" gives the page, a whole list is built, and the shared reply cuts it to the page and makes
 * its links absolute. "recommend" reads the ids seeded here and accepts a viewer it cannot name.
 * "homepageattention" needs a known viewer, and merges videos and answers afresh on each request,
 * so a changed follow shows on the next one.
 */
#include "tools/devserver/routes/HomeFeedRoutes.h"
#include "tools/devserver/routes/CommandReply.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/PageQuery.h"
#include "tools/devserver/world/FollowGraph.h"
#include "tools/devserver/world/SampleFeedContent.h"
#include "tools/devserver/world/SampleQuestions.h"
#include "tools/devserver/world/StateStore.h"

#include <algorithm>

namespace {

struct FeedPerson {
    const char* id;
    const char* name;
    const char* type;
};

const FeedPerson feedPeople[] = {{"10002", "林教练", "12"}, {"10009", "夜跑的小鹿", "1"}, {"10012", "街球王", "11"}};
const FeedPerson self{"10001", "陈跑跑", "1"};

constexpr int recommendCount = 26;
constexpr int firstRecommendId = 33001;

QVariantMap recommendVideo(int i)
{
    // Card 3 is the signed-in sample user's own; the others go round the three people, so card 4
    // takes 4 % 3 = 1, user 10009.
    const FeedPerson& who = i == 3 ? self : feedPeople[i % 3];
    const QString id = QString::number(firstRecommendId + i);
    QVariantMap fields{{"video_id", id},
                       {"video_state", "10"},
                       {"video_note", QStringLiteral("推荐视频第%1条：今天的训练打卡").arg(i + 1)},
                       {"upload_user_id", who.id},
                       {"upload_user_name", QString::fromUtf8(who.name)},
                       {"user_id", who.id},
                       {"user_name", QString::fromUtf8(who.name)},
                       {"user_type", who.type},
                       {"portrait_uri", QString("/catalogue/avatar-%1.png").arg(who.id)},
                       {"comment_count", QString::number(i * 3)},
                       {"gift_count", QString::number(i)},
                       {"video_uri", SampleFeedContent::sampleClip(i)},
                       {"hls_uri", QVariant()}};
    // Video 33005 gets a playlist path; the cards not touched here or below keep the null address
    // set above.
    if (i == 4)
        fields.insert("hls_uri", QStringLiteral("/media/gym.m3u8"));
    // Runs after the card 4 case because insert replaces the value: a marked video ends up with
    // the rtsp address whatever it had before.
    if (SampleFeedContent::markedVideos().contains(id))
        fields.insert("hls_uri", QString("rtsp://media.example/%1").arg(id));
    return fields;
}

// Likes and plays of the first cards sit at the edges of how the page shows counts.
qint64 recommendCountAt(int i, qint64 otherwise)
{
    // The same edges serve likes and plays, so card 0 shows 100000 of both; the i < 3 test also
    // keeps the index inside this array.
    static const qint64 edges[] = {100000, 100001, 99999};
    return i < 3 ? edges[i] : otherwise;
}

// The videos and answers of everyone the viewer follows, newest first (a video by its upload,
// an answer by when it was given; both in the one server time format, so the text orders them).
QVariantList followingFeed(DevServer& server, const QString& viewerId)
{
    QVariantList feed = server.data().catalogue().videosOfFollowed(viewerId);
    for (const QString& followed : server.follows().followsOf(viewerId))
        feed += server.questions().feedItemsOf(followed, 3);
    // Only an item with a "question_id" is dated by "video_time". An item lacking its time field
    // yields an empty text, which sorts last.
    const auto when = [](const QVariant& item) {
        const QVariantMap map = item.toMap();
        return map.value(map.contains("question_id") ? "video_time" : "upload_time").toString();
    };
    // The stable sort keeps items of equal time in the order they were added, so a video stays
    // ahead of an answer given at the same time and pages do not shuffle between requests.
    std::stable_sort(feed.begin(), feed.end(),
                     [&when](const QVariant& a, const QVariant& b) { return when(a) > when(b); });
    return feed;
}
}

void HomeFeedRoutes::install(DevServer& server)
{
    SampleCatalogue& catalogue = server.data().catalogue();
    QStringList recommendIds;
    // Ids run from 33001 to 33026 and the ages from 60 to 60 + 25 * 7 = 235, so a higher id is an
    // older video and the id list is already newest first.
    for (int i = 0; i < recommendCount; ++i) {
        // The newest of the world: an hour old and older, a few minutes apart.
        catalogue.addSampleVideo(recommendVideo(i), recommendCountAt(i, 500 + i), recommendCountAt(i, i), 60 + i * 7);
        recommendIds.append(QString::number(firstRecommendId + i));
    }
    // The starting follows go through whenNew instead of being set on every install, which would
    // bring back a follow the user had since dropped.
    server.state().whenNew([&server]() {
        server.follows().setFollowing(self.id, "10009", true);
        server.follows().setFollowing(self.id, "10012", true);
    });

    // Gives an empty id when no user has the token; each handler decides what that means.
    auto viewerId = [&server](const QVariantMap& envelope) {
        const auto user =
            server.data().userWhere("lumeko_token", envelope.value("base").toMap().value("lumeko_token").toString());
        return user ? user->value("user_id").toString() : QString();
    };
    auto reply = [&server](const QVariantList& items, const PageQuery& page) {
        return CommandReply::ok(
            QVariantMap{{"page_result", SampleFeedContent::absolute(page.of(items), server.host())}});
    };

    // The id list is captured by copy because the local one ends with install, while the catalogue
    // belongs to the server and can be held by reference.
    server.route("recommend", [&catalogue, recommendIds, viewerId, reply](const QVariantMap& env) {
        const auto page = PageQuery::from(env.value("info").toMap());
        if (!page)
            return CommandReply::fail(CommandReply::badParameters);
        return reply(catalogue.videoItems(recommendIds, viewerId(env)), *page);
    });

    // Sign-in is checked before the page, so a request wrong in both ways is told it is not signed
    // in.
    server.route("homepageattention", [&server, viewerId, reply](const QVariantMap& env) {
        const QString viewer = viewerId(env);
        if (viewer.isEmpty())
            return CommandReply::fail(CommandReply::notSignedIn);
        const auto page = PageQuery::from(env.value("info").toMap());
        if (!page)
            return CommandReply::fail(CommandReply::badParameters);
        return reply(followingFeed(server, viewer), *page);
    });
}
