/*
 * Answers the requests made around a playing video: the gift list, giving a gift, the gifts a
 * video received, reporting, deleting and following. Installation first publishes one picture per
 * gift, then registers the handlers, which keep references into the server and so need it to
 * outlive them. Each handler resolves the signed-in user before it looks at the parameters, and
 * changes state only after every check has passed. Giving a gift and starting to follow also send
 * a notice to the other side.
 */
#include "tools/devserver/PlaybackCommands.h"

#include "tools/devserver/ActionNotices.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/FollowGraph.h"
#include "tools/devserver/PageQuery.h"
#include "tools/devserver/SampleImages.h"
#include "tools/devserver/StateStore.h"

#include <algorithm>

namespace {

// The id does double duty: it is what clients send back, and it names the picture "gift-<id>.png".
// The last two fields are the colours handed to the picture generator at installation. The state
// is kept as text and converted to a number where it is compared.
struct Gift {
    const char* id;
    const char* name;
    const char* type;
    const char* state;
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

// Withdrawn gifts are listed too, with their state, so a client can still show them; giving one is
// refused in "sendgift". Both icon sizes point to the same picture.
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

// Gift i of video "30001": alternately from the two sample users, newest first.
QVariantMap receivedRow(int i, const QString& media, const QString& viewerId, const FollowGraph& follows)
{
    // The modulus is one less than the size of the catalogue, which leaves out the withdrawn last
    // entry. A gift added to the catalogue does not show up here until this number changes.
    const Gift& gift = catalogue[i % 6];
    const bool fromStar = i % 2 == 1;
    const QString sender = fromStar ? "10002" : "10001";
    const QString name = fromStar ? QStringLiteral("林教练") : QStringLiteral("陈跑跑");
    // The following flag is read from the graph for the current viewer, so it changes as soon as
    // "attentiondo" does, while the rest of the row depends only on i.
    const bool following = follows.follows(viewerId, sender);
    // The time falls by one minute per row and by one day every ten rows: row 0 is 12 December
    // 10:59, row 13 is 11 December 10:46. The minute stays valid for rows up to 59.
    return {{"gift_id", gift.id},
            {"gift_name", QString::fromUtf8(gift.name)},
            {"gift_state", gift.state},
            {"gift_icon_uri", media + "/gift-" + gift.id + ".png"},
            {"sender_id", sender},
            {"sender_name", name},
            {"sender_portrait_uri", media + "/avatar-" + sender + ".png"},
            {"send_gift_time",
             QString("2026-12-%1 10:%2:00.0").arg(12 - i / 10, 2, 10, QChar('0')).arg(59 - i, 2, 10, QChar('0'))},
            {"sender_fans_count", fromStar ? "1280" : "36"},
            {"sender_note", fromStar ? QStringLiteral("国家二级运动员，带你科学训练") : QStringLiteral("每天五公里")},
            {"sender_attention_state", following ? "true" : "false"},
            {"sender_type", fromStar ? "12" : "1"}};
}
}

void PlaybackCommands::install(DevServer& server)
{
    // The file names must match the addresses built in catalogueRows and receivedRow, otherwise
    // the lists point at pictures that are not there.
    for (const Gift& gift : catalogue)
        server.putMedia(QString("gift-%1.png").arg(gift.id), SampleImages::png(120, 120, gift.top, gift.bottom),
                        "image/png");
    SampleVideos& videos = server.videos();
    FollowGraph& follows = server.follows();
    // The handlers below copy this helper, because they run after install has returned and its
    // locals are gone.
    auto viewer = [&server](const QVariantMap& envelope) { return server.userOf(envelope); };
    // A function rather than a stored string, so the address is asked for at each request instead
    // of being fixed at installation.
    const auto media = [&server]() { return server.url("/media"); };

    server.route("giftspecification", [viewer, media](const QVariantMap& env) {
        if (!viewer(env))
            return DevServer::fail(DevServer::notSignedIn);
        return DevServer::ok(QVariantMap{{"gift_result", catalogueRows(media())}});
    });

    server.route("sendgift", [viewer, &server](const QVariantMap& env) {
        const auto user = viewer(env);
        if (!user)
            return DevServer::fail(DevServer::notSignedIn);
        const QVariantMap in = DevServer::infoOf(env);
        for (const char* key : {"gift_id", "video_id", "user_id"})
            if (in.value(key).toString().isEmpty())
                return DevServer::fail(DevServer::badParameters);
        // Only a gift on offer may be given.
        if (std::none_of(std::begin(catalogue), std::end(catalogue), [&](const Gift& gift) {
                // Ids are compared as text and states as numbers: gift "7" has state 9 and is
                // refused, while "4" with 11 passes.
                return in.value("gift_id").toString() == QLatin1String(gift.id) && QByteArray(gift.state).toInt() >= 10;
            }))
            return DevServer::fail(QStringLiteral("礼物不存在"));
        const QString videoId = in.value("video_id").toString();
        // A video passes if the sample videos know it. Otherwise the catalogue must have it and it
        // must not have been deleted from the samples; without that second test a deleted video
        // could still receive gifts through its catalogue entry.
        if (!server.videos().knows(videoId)
            && (server.videos().isDeleted(videoId) || !server.data().catalogue().hasVideo(videoId)))
            return DevServer::fail(DevServer::noVideo);
        server.state().addGift(videoId, user->value("user_id").toString(), in.value("gift_id").toString());
        ActionNotices::gave(server, user->value("user_id").toString(), videoId, in.value("gift_id").toString());
        return DevServer::ok();
    });

    server.route("giftreceivedbyvideo", [viewer, media, &videos, &follows](const QVariantMap& env) {
        const auto user = viewer(env);
        if (!user)
            return DevServer::fail(DevServer::notSignedIn);
        const QVariantMap in = DevServer::infoOf(env);
        const auto page = PageQuery::from(in);
        if (!page)
            return DevServer::fail(DevServer::badParameters);
        // The total bounds the page, so a page past the last gift is a successful reply with no
        // rows.
        const int total = videos.giftCount(in.value("video_id").toString());
        QVariantList rows;
        for (int i = page->first(total); i < page->end(total); ++i)
            rows.append(receivedRow(i, media(), user->value("user_id").toString(), follows));
        return DevServer::ok(QVariantMap{{"page_result", rows}});
    });

    // Anyone signed in may report a video; only its uploader may delete it.
    server.route("reportvideo", [viewer](const QVariantMap& env) {
        if (!viewer(env))
            return DevServer::fail(DevServer::notSignedIn);
        return DevServer::infoOf(env).value("video_id").toString().isEmpty() ? DevServer::fail(DevServer::badParameters)
                                                                             : DevServer::ok();
    });
    server.route("deletevideo", [viewer, &videos, &server](const QVariantMap& env) {
        const auto user = viewer(env);
        if (!user)
            return DevServer::fail(DevServer::notSignedIn);
        const QString videoId = DevServer::infoOf(env).value("video_id").toString();
        const QString userId = user->value("user_id").toString();
        // The published videos are tried first. Only when nothing was removed there does the
        // request go on to the sample videos, whose result tells a foreign video from an unknown
        // one.
        if (server.data().catalogue().removePublished(videoId, userId))
            return DevServer::ok();
        switch (videos.remove(videoId, userId)) {
        case SampleVideos::Deletion::Deleted:
            return DevServer::ok();
        case SampleVideos::Deletion::NotUploader:
            return DevServer::fail(QStringLiteral("只能删除自己的视频"));
        case SampleVideos::Deletion::NoVideo:
            break;
        }
        // Reached when the samples have no such video. If the catalogue still holds it, the
        // removal above did not apply to this user, hence the answer that only one's own videos
        // can be deleted.
        return server.data().catalogue().hasVideo(videoId) ? DevServer::fail(QStringLiteral("只能删除自己的视频"))
                                                           : DevServer::fail(DevServer::noVideo);
    });

    server.route("attentiondo", [viewer, &follows, &server](const QVariantMap& env) {
        const auto user = viewer(env);
        if (!user)
            return DevServer::fail(DevServer::notSignedIn);
        const QVariantMap in = DevServer::infoOf(env);
        const QString target = in.value("user_id").toString();
        const QString mark = in.value("action_mark").toString();
        // Only the exact words "true" and "false" count; anything else is refused rather than read
        // as an unfollow.
        if (target.isEmpty() || (mark != QLatin1String("true") && mark != QLatin1String("false")))
            return DevServer::fail(DevServer::badParameters);
        const QString self = user->value("user_id").toString();
        if (target == self)
            return DevServer::fail(QStringLiteral("不能关注自己"));
        // The target may be known from any of three places: the follow graph, a kept account, or
        // as the uploader of a catalogue video.
        if (!follows.isKnown(target) && !server.data().userWhere("user_id", target)
            && !server.data().catalogue().isUploader(target))
            return DevServer::fail(QStringLiteral("该用户不存在"));
        const bool following = mark == QLatin1String("true");
        // Must be worked out before setFollowing, since afterwards the graph already shows the
        // follow and no notice would ever go out. Following someone twice therefore notifies once,
        // and unfollowing not at all.
        const bool news = following && !follows.follows(self, target);
        follows.setFollowing(self, target, following);
        if (news)
            ActionNotices::followed(server, self, target);
        return DevServer::ok();
    });
}
