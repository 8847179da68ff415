/*
 * Answers two paged list commands with rows computed from their index instead of stored ones.
 * routeGiftList holds the shared path: find the user by token, read the page, then call the row
 * maker for the indexes on that page. The row makers take names, times and counts from the index,
 * and video fields from the server's sample videos, so the same index gives the same row apart
 * from the moving times and any change in those videos.
 */
#include "tools/devserver/GiftListCommands.h"

#include "platform/foundation/Clock.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/PageQuery.h"
#include "tools/devserver/SampleImages.h"
#include "tools/devserver/ServerTime.h"

#include <functional>

namespace {
const QString listOwner = QStringLiteral("10001");
constexpr int giftCount = 23;
constexpr int likeCount = 25;

// The server's time text (UTC+8, two extra characters) of `minutes` ago.
QString minutesAgo(int minutes)
{
    return ServerTime::at(Clock::current().now().addSecs(-qint64(minutes) * 60));
}

// install() puts up a cover for each of these two ids, which giftRow names in video_cover_uri;
// another id here needs its cover there as well.
QString videoOf(int i)
{
    return i % 2 == 0 ? QStringLiteral("30001") : QStringLiteral("30003");
}

// Id, icon and name all follow i % 6 and so stay in step: row 7 is gift "2", gift-2.png, 跑鞋. The
// times lie 37 minutes apart, row 0 being now.
QVariantMap giftRow(int i, const QString& media, const SampleVideos& videos)
{
    static const char* const names[] = {"鲜花", "跑鞋", "奖牌", "水壶", "哑铃", "金杯"};
    const bool fromStar = i % 2 == 0;
    const QString sender = fromStar ? QStringLiteral("10002") : QStringLiteral("10009");
    // Halving the index gives neighbouring rows the same video: rows 0 and 1 belong to 30001, rows
    // 2 and 3 to 30003. With i itself, every gift from 10002 would fall on 30001.
    const QString video = videoOf(i / 2);
    return {{"sender_user_id", sender},
            {"gift_id", QString::number(i % 6 + 1)},
            {"gift_icon_uri", media + QString("/gift-%1.png").arg(i % 6 + 1)},
            {"video_id", video},
            {"video_cover_uri", media + "/cover-" + video + ".png"},
            {"sender_portrait_uri", media + (fromStar ? "/avatar-10002.png" : "/avatar-10001.png")},
            {"sender_name", fromStar ? QStringLiteral("林教练") : QStringLiteral("夜跑的小鹿")},
            {"send_gift_time", minutesAgo(i * 37)},
            {"gift_name", QString::fromUtf8(names[i % 6])},
            {"video_uri", videos.listFields(video, media).value("video_uri")},
            {"video_state", "1"},
            {"sender_type", fromStar ? "12" : "1"}};
}

// Liked videos are the server's playable ones, again and again down the list.
QVariantMap likeRow(int i, const QString& media, const SampleVideos& videos)
{
    // With no playable video, qMax keeps the remainder from dividing by zero, and value() gives an
    // empty id where indexing would run past the end. The fields inserted below replace those of
    // the same name from listFields.
    const QStringList playable = videos.playableIds();
    QVariantMap row = videos.listFields(playable.value(i % qMax(1, int(playable.size()))), media);
    row.insert(QVariantMap{{"element_type", "1"},
                           {"video_note", QStringLiteral("第%1次晨跑打卡").arg(i + 1)},
                           {"user_id", i % 3 == 0 ? "10002" : "10009"},
                           {"user_name", i % 3 == 0 ? QStringLiteral("林教练") : QStringLiteral("夜跑的小鹿")},
                           {"praise_state", "1"},
                           {"praise_count", QString::number(40 + i)},
                           {"send_time", minutesAgo(i * 95)}});
    return row;
}

using RowMaker = std::function<QVariantMap(int, const QString&, const SampleVideos&)>;

// The list length belongs to 10001 alone; any other signed-in user has a total of 0 and gets an
// empty page as a success, not an error. The handler keeps a reference to the server, which must
// outlive it.
void routeGiftList(DevServer& server, const QString& command, int ownerTotal, RowMaker row)
{
    server.route(command, [&server, ownerTotal, row](const QVariantMap& env) {
        const QString token = env.value("base").toMap().value("lumeko_token").toString();
        const auto user = server.data().userWhere("lumeko_token", token);
        if (!user)
            return DevServer::fail(DevServer::notSignedIn);
        const int total = user->value("user_id").toString() == listOwner ? ownerTotal : 0;
        const auto page = PageQuery::from(env.value("info").toMap());
        if (!page)
            return DevServer::fail(DevServer::badParameters);
        // Only the rows of the asked page are made. The media address is requested while
        // answering, not at install, so it follows the host the server has at that time.
        QVariantList rows;
        for (int i = page->first(total); i < page->end(total); ++i)
            rows.append(row(i, server.url("/media"), server.videos()));
        return DevServer::ok(QVariantMap{{"page_result", rows}});
    });
}
}

void GiftListCommands::install(DevServer& server)
{
    server.putMedia("cover-30001.png", SampleImages::png(160, 160, 0x4a90e2, 0x0b2a4a), "image/png");
    server.putMedia("cover-30003.png", SampleImages::png(160, 160, 0xf8e71c, 0xf5a623), "image/png");
    routeGiftList(server, QStringLiteral("giftreceived"), giftCount, giftRow);
    routeGiftList(server, QStringLiteral("praisesent"), likeCount, likeRow);
}
