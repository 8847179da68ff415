/*
 * Serves two paged lists, the gifts a user's videos received and the likes the user gave, both
 * newest first. seed() fills the state store with sample rows, and each request reads the store
 * again and joins each row with its video's current detail. routeList holds what both commands
 * share: the sign-in check, the page check and the reply's shape. The two list functions only turn
 * a user id into rows.
 */
#include "tools/devserver/routes/GiftListCommands.h"
#include "tools/devserver/routes/CommandReply.h"

#include "platform/foundation/Clock.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/PageQuery.h"
#include "tools/devserver/world/SampleImages.h"
#include "tools/devserver/world/ServerTime.h"
#include "tools/devserver/world/StateStore.h"
#include "tools/devserver/world/VideoLookup.h"

#include <algorithm>

namespace {
// The user all seeded likes belong to.
const QString listOwner = QStringLiteral("10001");
constexpr int seededGifts = 23;
constexpr int seededLikes = 25;
// Indexed by gift id minus one, so the order matters. The seeding uses ids 1 to 6, and a seventh
// name would need the range check in giftsReceived widened too.
const char* const giftNames[] = {"鲜花", "跑鞋", "奖牌", "水壶", "哑铃", "金杯"};

qint64 minutesAgo(int minutes)
{
    // The cast widens before multiplying; in a 32-bit int the product would overflow beyond 35791
    // minutes.
    return Clock::current().now().toMSecsSinceEpoch() - qint64(minutes) * 60 * 1000;
}

// The feeds' videos of 林教练 (10002) and 夜跑的小鹿 (10009) that play: every fourth from 32001
// and from 32003.
QStringList playableOf(DevServer& server, const QString& uploader)
{
    QStringList ids;
    for (const QString& id : VideoLookup::uploadedBy(server, uploader))
        if (id.startsWith(QLatin1String("320"))
            && !VideoLookup::detail(server, id, {}).value_or(QVariantMap()).value("video_uri").toString().isEmpty())
            ids.append(id);
    // Sorted so that the seeded likes fall on the same videos whatever order the lookup returns.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The newest gift from the star, the next from a fan, and so on, on two of the fan's feed videos
// (his first, 30002, has none); the
// newest like on a video of the star, the next on one of a fan's.
void seed(DevServer& server)
{
    StateStore& store = server.state();
    const QStringList star = playableOf(server, "10002");
    const QStringList fan = playableOf(server, "10009");
    // All sample rows are written inside one transaction.
    store.transaction([&]() {
        // Runs from the oldest gift to the newest, so the insertion order agrees with the times.
        // Taking i = 3: 3 / 2 % 2 is 1, so the video is 32006; the sender is 10009, the gift id 4,
        // and it was sent 111 minutes ago.
        for (int i = seededGifts - 1; i >= 0; --i)
            store.run("INSERT INTO gifts (video_id, sender, gift_id, sent_at) VALUES (?, ?, ?, ?)",
                      {i / 2 % 2 ? "32006" : "32002", i % 2 ? "10009" : "10002", QString::number(i % 6 + 1),
                       minutesAgo(i * 37)});
        // The oldest like is of a video its uploader withdrew since.
        for (int i = 0; i < seededLikes; ++i) {
            // Even steps take the star's videos and odd ones the fan's. The index i / 2 wraps
            // around the list's length, and qMax keeps the divisor from being 0 when a list is
            // empty. A repeated pair that breaks a uniqueness rule is skipped by OR IGNORE, so
            // fewer likes than seededLikes may be stored.
            const QStringList& from = i % 2 ? fan : star;
            store.run("INSERT OR IGNORE INTO praises (video_id, user_id, liked_at) VALUES (?, ?, ?)",
                      {i == seededLikes - 1 ? QStringLiteral("30003") : from.value(i / 2 % qMax(1, int(from.size()))),
                       listOwner, minutesAgo(i * 95)});
        }
    });
}

void routeList(DevServer& server, const QString& command,
               QVariantList (*rows)(DevServer& server, const QString& userId))
{
    // `rows` is a plain function pointer copied into the handler, so it must be a free or static
    // function.
    server.route(command, [&server, rows](const QVariantMap& env) {
        const auto user = server.userOf(env);
        if (!user)
            return CommandReply::fail(CommandReply::notSignedIn);
        const auto page = PageQuery::from(DevServer::infoOf(env));
        if (!page)
            return CommandReply::fail(CommandReply::badParameters);
        // The full list is built first and then paged, so each request costs the whole list even
        // for a short page.
        return CommandReply::ok(
            QVariantMap{{"page_result", page->of(rows(server, user->value("user_id").toString()))}});
    });
}
}

QVariantList GiftListCommands::giftsReceived(DevServer& server, const QString& userId)
{
    const QStringList videos = VideoLookup::uploadedBy(server, userId);
    // Leaves early, as no videos would mean an empty IN list and no placeholders to fill.
    if (videos.isEmpty())
        return {};
    const QString media = server.url("/media");
    QVariantList rows;
    // One placeholder for each video, with the last comma and space cut off: three videos give "?,
    // ?, ?". The ids are bound as values and never joined into the SQL text, and their number must
    // equal that of the placeholders.
    const QString places = QStringLiteral("?, ").repeated(videos.size()).chopped(2);
    QVariantList values;
    for (const QString& id : videos)
        values.append(id);
    // seq settles the order of gifts sent at the same millisecond, so pages do not shift between
    // requests.
    for (const QVariantList& gift :
         server.state().rows("SELECT video_id, sender, gift_id, sent_at FROM gifts WHERE video_id IN (" + places
                                 + ") ORDER BY sent_at DESC, seq DESC",
                             values)) {
        const QString videoId = gift.value(0).toString();
        // A gift whose video has no detail any more stays in the list with its video fields unset,
        // unlike a like, which is dropped.
        const QVariantMap video = VideoLookup::detail(server, videoId, userId).value_or(QVariantMap());
        // An id outside 1 to 6, or one that is no number, gets an empty name and does not read
        // past the table.
        const int kind = gift.value(2).toInt();
        rows.append(
            QVariantMap{{"sender_user_id", gift.value(1)},
                        {"sender_name", ""},
                        {"sender_type", ""},
                        {"sender_portrait_uri", ""},
                        {"gift_id", gift.value(2)},
                        {"gift_name", kind >= 1 && kind <= 6 ? QString::fromUtf8(giftNames[kind - 1]) : QString()},
                        {"gift_icon_uri", media + "/gift-" + gift.value(2).toString() + ".png"},
                        {"send_gift_time", ServerTime::atMillis(gift.value(3).toLongLong())},
                        {"video_id", videoId},
                        {"video_cover_uri", video.value("cover_uri")},
                        {"video_uri", video.value("video_uri")},
                        {"video_state", video.value("video_state")}});
    }
    return rows;
}

QVariantList GiftListCommands::likesGiven(DevServer& server, const QString& userId)
{
    QVariantList rows;
    for (const QVariantList& like : server.state().rows(
             "SELECT video_id, liked_at FROM praises WHERE user_id = ? ORDER BY liked_at DESC, rowid DESC", {userId})) {
        // A video deleted since is liked no more; one withdrawn stays, its detail telling so.
        const auto video = VideoLookup::detail(server, like.value(0).toString(), userId);
        // Rows are dropped here, before paging, so a page is not left short by a deleted video.
        if (!video)
            continue;
        rows.append(QVariantMap{{"element_type", "1"},
                                {"video_id", video->value("video_id")},
                                {"video_note", video->value("video_note")},
                                {"video_uri", video->value("video_uri")},
                                {"cover_uri", video->value("cover_uri")},
                                {"video_cover_uri", video->value("cover_uri")},
                                {"user_id", video->value("upload_user_id")},
                                {"user_name", ""},
                                {"praise_state", "1"},
                                {"praise_count", video->value("praise_count")},
                                {"send_time", ServerTime::atMillis(like.value(1).toLongLong())}});
    }
    return rows;
}

void GiftListCommands::install(DevServer& server)
{
    // These two covers are put in the media store here, at registration, under the names they are
    // served by.
    server.putMedia("cover-30001.png", SampleImages::png(160, 160, 0x4a90e2, 0x0b2a4a), "image/png");
    server.putMedia("cover-30003.png", SampleImages::png(160, 160, 0xf8e71c, 0xf5a623), "image/png");
    // Handed over as a callback, so that the store decides when the sample rows are written. It
    // captures the server by reference.
    server.state().whenNew([&server]() { seed(server); });
    routeList(server, QStringLiteral("giftreceived"), giftsReceived);
    routeList(server, QStringLiteral("praisesent"), likesGiven);
}
