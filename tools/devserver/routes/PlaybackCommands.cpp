/*
 * Installs the commands for gifts, reports, deletions and follows; each of them first turns away a
 * request without a signed-in user. The `catalogue` table is the one source for the gift list, the
 * gift pictures, the check in "sendgift" and the sample gifts. Those sample gifts go into the
 * gifts table, which "giftreceivedbyvideo" reads back page by page. Videos live in two places,
 * SampleVideos and the server's own catalogue, so the commands that name a video must ask both.
 */
#include "tools/devserver/routes/PlaybackCommands.h"
#include "tools/devserver/routes/CommandReply.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/PageQuery.h"
#include "tools/devserver/world/ActionNotices.h"
#include "tools/devserver/world/FollowGraph.h"
#include "tools/devserver/world/SampleImages.h"
#include "tools/devserver/world/ServerTime.h"
#include "tools/devserver/world/StateStore.h"
#include "tools/devserver/world/VideoLookup.h"
#include "tools/devserver/world/VideoTallies.h"

#include "platform/foundation/Clock.h"

#include <algorithm>

namespace {

// The id also names the picture: gift "3" is shown by /media/gift-3.png, which install puts there.
// Numbers are kept as text because the replies send them as text.
struct Gift {
    const char* id;
    const char* name;
    const char* type;
    const char* state;
    // The two colours from which SampleImages draws the gift's picture; they are not sent in
    // replies.
    unsigned top;
    unsigned bottom;
};

// Type "10" gifts are for everyone, the others for stars only; a state below 10 is withdrawn.
const Gift catalogue[] = {
    {"1", "鲜花", "10", "10", 0xff8fa3, 0xfe6262},  {"2", "跑鞋", "10", "12", 0x6ec6ff, 0x00a0e9},
    {"3", "奖牌", "10", "10", 0xffe082, 0xf5a623},  {"4", "水壶", "10", "11", 0xa5d6a7, 0x417505},
    {"5", "哑铃", "10", "10", 0xb0bec5, 0x455a64},  {"6", "金杯", "20", "10", 0xfff59d, 0xd4a017},
    {"7", "旧徽章", "10", "9", 0xd7ccc8, 0x795548},
};

// Lists every gift, the withdrawn one too, with "gift_state" to tell them apart; refusing a
// withdrawn gift is left to "sendgift".
QVariantList catalogueRows(const QString& media)
{
    QVariantList rows;
    for (const Gift& gift : catalogue)
        rows.append(QVariantMap{{"gift_id", gift.id},
                                {"gift_name", QString::fromUtf8(gift.name)},
                                {"gift_type", gift.type},
                                {"gift_state", gift.state},
                                {"icon_uri", media + "/gift-" + gift.id + ".png"},
                                {"bigIcon_uri", media + "/gift-" + gift.id + ".png"},
                                {"remain_count", "99"}});
    return rows;
}

// A gift kept for a video as its list shows it, its sender as `viewerId` sees them.
QVariantMap receivedRow(DevServer& server, const QVariantList& kept, const QString& viewerId)
{
    // Columns are read by position: 0 the sender, 1 the gift, 2 the time in milliseconds. This
    // must match the SELECT in "giftreceivedbyvideo".
    const QString giftId = kept.value(1).toString();
    // A gift id that is no longer in the table still gives a row, only without a name and state.
    const auto gift = std::find_if(std::begin(catalogue), std::end(catalogue),
                                   [&](const Gift& each) { return giftId == QLatin1String(each.id); });
    const QString sender = kept.value(0).toString();
    const auto stored = server.data().userWhere("user_id", sender).value_or(QVariantMap());
    // The keys "sender_name" and "sender_type" must be present whatever they hold, since
    // PeopleJoin replaces them beside "sender_id" only where it finds them.
    return {{"gift_id", giftId},
            {"gift_name", gift == std::end(catalogue) ? QString() : QString::fromUtf8(gift->name)},
            {"gift_state", gift == std::end(catalogue) ? QString() : QString::fromLatin1(gift->state)},
            {"gift_icon_uri", server.url("/media") + "/gift-" + giftId + ".png"},
            {"sender_id", sender},
            {"sender_name", ""},
            {"sender_type", ""},
            {"sender_portrait_uri", ""},
            {"send_gift_time", ServerTime::atMillis(kept.value(2).toLongLong())},
            {"sender_fans_count", QString::number(server.follows().fansOf(sender).size())},
            {"sender_note", stored.value("user_note")},
            {"sender_attention_state", server.follows().follows(viewerId, sender) ? "true" : "false"}};
}

// The gifts the detail's videos came with: on 林教练's run, alternately from 陈跑跑 and from the
// star himself, the newest first; three on his gym video.
void seedGifts(StateStore& store)
{
    const qint64 now = Clock::current().now().toMSecsSinceEpoch();
    // Rows go in oldest first, so their sequence agrees with their times. The run's 23 gifts lie a
    // minute apart: i = 22 is a day and 22 minutes old, from 10001, with gift "5" (22 % 6 = 4); i
    // = 0 is exactly a day old. The % 6 keeps to the first six rows of the table and so off the
    // withdrawn seventh. A reordered table would change which gifts are seeded.
    store.transaction([&]() {
        for (int i = 22; i >= 0; --i)
            store.run("INSERT INTO gifts (video_id, sender, gift_id, sent_at) VALUES ('30001', ?, ?, ?)",
                      {i % 2 ? "10002" : "10001", QString::fromLatin1(catalogue[i % 6].id),
                       now - qint64(i) * 60 * 1000 - 24 * 3600 * 1000});
        // Gifts "3", "2" and "1", sent three, two and one hours ago.
        for (int i = 2; i >= 0; --i)
            store.run("INSERT INTO gifts (video_id, sender, gift_id, sent_at) VALUES ('30004', '10001', ?, ?)",
                      {QString::fromLatin1(catalogue[i].id), now - qint64(i + 1) * 3600 * 1000});
    });
}
}

void PlaybackCommands::install(DevServer& server)
{
    // Withdrawn gifts get a picture too, since the gift list gives an address for every row of the
    // table.
    for (const Gift& gift : catalogue)
        server.putMedia(QString("gift-%1.png").arg(gift.id), SampleImages::png(120, 120, gift.top, gift.bottom),
                        "image/png");
    // seedGifts does not look for rows already there, and a second run on the same store would add
    // the gifts again. It is therefore handed to whenNew instead of being called here.
    server.state().whenNew([&server]() { seedGifts(server.state()); });
    SampleVideos& videos = server.videos();
    FollowGraph& follows = server.follows();
    // This helper and `media` are locals, so the handlers take them by copy; what they hold inside
    // is a reference to the server, which must outlive the routes.
    auto viewer = [&server](const QVariantMap& envelope) { return server.userOf(envelope); };
    // Asks the server for the address at each request instead of fixing it while the routes are
    // being installed.
    const auto media = [&server]() { return server.url("/media"); };

    server.route("giftspecification", [viewer, media](const QVariantMap& env) {
        if (!viewer(env))
            return CommandReply::fail(CommandReply::notSignedIn);
        return CommandReply::ok(QVariantMap{{"gift_result", catalogueRows(media())}});
    });

    server.route("sendgift", [viewer, &server](const QVariantMap& env) {
        const auto user = viewer(env);
        if (!user)
            return CommandReply::fail(CommandReply::notSignedIn);
        const QVariantMap in = DevServer::infoOf(env);
        // All three must be filled in; the gift, the video and its receiver are checked one by one
        // after this.
        for (const char* key : {"gift_id", "video_id", "user_id"})
            if (in.value(key).toString().isEmpty())
                return CommandReply::fail(CommandReply::badParameters);
        // Only a gift on offer may be given.
        if (std::none_of(std::begin(catalogue), std::end(catalogue), [&](const Gift& gift) {
                // The state is compared as a number. As text, "9" would sort after "10" and the
                // withdrawn gift would pass.
                return in.value("gift_id").toString() == QLatin1String(gift.id) && QByteArray(gift.state).toInt() >= 10;
            }))
            return CommandReply::fail(QStringLiteral("礼物不存在"));
        const QString videoId = in.value("video_id").toString();
        // A video that SampleVideos does not know is still accepted when the catalogue has it,
        // unless it is marked as deleted.
        if (!server.videos().knows(videoId)
            && (server.videos().isDeleted(videoId) || !server.data().catalogue().hasVideo(videoId)))
            return CommandReply::fail(CommandReply::noVideo);
        // The gift goes to whoever uploaded the video; a request naming anyone else is no gift.
        if (VideoLookup::detail(server, videoId, {}).value_or(QVariantMap()).value("upload_user_id").toString()
            != in.value("user_id").toString())
            return CommandReply::fail(CommandReply::badParameters);
        // Reached only after every check has passed, so a refused request leaves neither a gift
        // nor a notice.
        server.state().tallies().addGift(videoId, user->value("user_id").toString(), in.value("gift_id").toString());
        ActionNotices::gave(server, user->value("user_id").toString(), videoId, in.value("gift_id").toString());
        return CommandReply::ok();
    });

    server.route("giftreceivedbyvideo", [viewer, &server](const QVariantMap& env) {
        const auto user = viewer(env);
        if (!user)
            return CommandReply::fail(CommandReply::notSignedIn);
        const QVariantMap in = DevServer::infoOf(env);
        const auto page = PageQuery::from(in);
        if (!page)
            return CommandReply::fail(CommandReply::badParameters);
        // The gifts are paged by the query without being counted first, so the bounds are taken
        // against `unbounded`. Page 1 of size 20 becomes LIMIT 20 OFFSET 20, which on the 23
        // sample gifts of "30001" gives the last three; a later page gives no rows.
        const int first = page->first(PageQuery::unbounded);
        QVariantList rows;
        // The sequence number settles the order of gifts sent in the same millisecond. Without it
        // they could move between pages.
        for (const QVariantList& kept :
             server.state().rows("SELECT sender, gift_id, sent_at FROM gifts WHERE video_id = ? ORDER BY sent_at DESC, "
                                 "seq DESC LIMIT ? OFFSET ?",
                                 {in.value("video_id").toString(), page->end(PageQuery::unbounded) - first, first}))
            rows.append(receivedRow(server, kept, user->value("user_id").toString()));
        return CommandReply::ok(QVariantMap{{"page_result", rows}});
    });

    // Anyone signed in may report a video; only its uploader may delete it.
    // A report names a video the detail can show.
    server.route("reportvideo", [viewer, &server](const QVariantMap& env) {
        if (!viewer(env))
            return CommandReply::fail(CommandReply::notSignedIn);
        return VideoLookup::detail(server, DevServer::infoOf(env).value("video_id").toString(), {})
            ? CommandReply::ok()
            : CommandReply::fail(CommandReply::noVideo);
    });
    server.route("deletevideo", [viewer, &videos, &server](const QVariantMap& env) {
        const auto user = viewer(env);
        if (!user)
            return CommandReply::fail(CommandReply::notSignedIn);
        const QString videoId = DevServer::infoOf(env).value("video_id").toString();
        const QString userId = user->value("user_id").toString();
        // Published videos are tried first. A false here does not end the request, as the video
        // may be one that SampleVideos keeps.
        if (server.data().catalogue().removePublished(videoId, userId))
            return CommandReply::ok();
        switch (videos.remove(videoId, userId)) {
        case SampleVideos::Deletion::Deleted:
            return CommandReply::ok();
        case SampleVideos::Deletion::NotUploader:
            return CommandReply::fail(QStringLiteral("只能删除自己的视频"));
        // Unknown to SampleVideos only; the catalogue is asked below before the video is reported
        // as missing.
        case SampleVideos::Deletion::NoVideo:
            break;
        }
        // The catalogue has the video, but removePublished did not remove it for this user, so the
        // reply is about ownership and not about a missing video.
        return server.data().catalogue().hasVideo(videoId) ? CommandReply::fail(QStringLiteral("只能删除自己的视频"))
                                                           : CommandReply::fail(CommandReply::noVideo);
    });

    server.route("attentiondo", [viewer, &follows, &server](const QVariantMap& env) {
        const auto user = viewer(env);
        if (!user)
            return CommandReply::fail(CommandReply::notSignedIn);
        const QVariantMap in = DevServer::infoOf(env);
        const QString target = in.value("user_id").toString();
        const QString mark = in.value("action_mark").toString();
        // The mark must be exactly "true" or "false"; anything else is refused, so that a garbled
        // request is not taken for an unfollow.
        if (target.isEmpty() || (mark != QLatin1String("true") && mark != QLatin1String("false")))
            return CommandReply::fail(CommandReply::badParameters);
        const QString self = user->value("user_id").toString();
        if (target == self)
            return CommandReply::fail(QStringLiteral("不能关注自己"));
        // One source is enough: someone in the follow graph, a stored user, or an uploader known
        // only from the catalogue.
        if (!follows.isKnown(target) && !server.data().userWhere("user_id", target)
            && !server.data().catalogue().isUploader(target))
            return CommandReply::fail(QStringLiteral("该用户不存在"));
        const bool following = mark == QLatin1String("true");
        // Must be worked out before setFollowing, after which the follow would already be there
        // and no notice would go out. Following again, or unfollowing, sends none.
        const bool news = following && !follows.follows(self, target);
        follows.setFollowing(self, target, following);
        if (news)
            ActionNotices::followed(server, self, target);
        return CommandReply::ok();
    });
}
