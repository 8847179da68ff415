/*
 * Builds the lists of the discovery pages: the user rankings, the banners and the topics, and
 * filters such lists by a keyword. The rankings are computed from the server's kept state by one
 * SQL query, then filled in per user from the sample people and the follow graph. Banners are
 * fixed here, while topics are looked up in the catalogue passed in. For a search, keyword() turns
 * the sent value into plain text or refuses it, and matching() filters a list by such text.
 */
#include "tools/devserver/DiscoverSamples.h"

#include "tools/devserver/Base64Text.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/FollowGraph.h"
#include "tools/devserver/SampleCatalogue.h"
#include "tools/devserver/SampleFeedContent.h"
#include "tools/devserver/StateStore.h"

namespace {
const QString pictureFolder = QStringLiteral("/media/");

// The result is a path without a host: picture("banner-7") gives "/media/banner-7.png".
QString picture(const QString& name)
{
    return pictureFolder + name + ".png";
}

}

QVariantList DiscoverSamples::rankedUsers(DevServer& server, Ranking ranking, const std::optional<QVariantMap>& viewer)
{
    // Every figure is counted from what is kept: fans are follows, onlookers the plays of public
    // answers, heat both together. The star ranking holds everyone who takes questions, by fans;
    // the hot ranking everyone, by heat. The viewer stands where their own figures put them.
    const QString who = ranking == Ranking::Stars
        ? QStringLiteral("CAST(json_extract(u.fields, '$.user_type') AS INTEGER) >= 11")
        : QStringLiteral("1");
    // The inner query works out both figures per user so that the outer one can sort by either or
    // by their sum. Equal figures fall back to the id, compared as a number because as text "10"
    // would come before "9"; this keeps the order the same from call to call. The loop below reads
    // the columns by position, so the outer SELECT's order must stay in step with it.
    const auto found = server.state().rows(
        QStringLiteral("SELECT user_id, fans, onlookers, note, sex FROM (SELECT u.user_id, "
                       "(SELECT COUNT(*) FROM follows f WHERE f.followed = u.user_id) AS fans, "
                       "(SELECT COALESCE(SUM(q.play_total), 0) FROM questions q WHERE q.star = u.user_id AND "
                       "q.state = '10') AS onlookers, json_extract(u.fields, '$.user_note') AS note, "
                       "json_extract(u.fields, '$.sex') AS sex FROM users u WHERE %1) ORDER BY %2 DESC, "
                       "CAST(user_id AS INTEGER)")
            .arg(who, ranking == Ranking::Stars ? "fans" : "fans + onlookers"));
    // A guest has an empty id, which is then the follower looked up for attention_state.
    const QString viewerId = viewer ? viewer->value("user_id").toString() : QString();
    QVariantList rows;
    for (const QVariantList& columns : found) {
        const QString id = columns.value(0).toString();
        // An id without a person still gives a row, holding just the figures added below.
        QVariantMap user = server.data().person(id).value_or(QVariantMap());
        const qint64 fans = columns.value(1).toLongLong();
        const qint64 onlookers = columns.value(2).toLongLong();
        // Inserting a map replaces keys the person already has, so the counted figures win over
        // stored ones. With 3 fans and 40 plays, fans_count is "3", play_count "40" and hot_count
        // "43". Any sex other than 女, a missing one included, gives gender "1".
        user.insert({{"fans_count", QString::number(fans)},
                     {"hot_count", QString::number(fans + onlookers)},
                     {"play_count", QString::number(onlookers)},
                     {"user_note", columns.value(3).toString()},
                     {"user_gender", columns.value(4).toString() == QStringLiteral("女") ? "2" : "1"},
                     {"attention_state", server.follows().follows(viewerId, id) ? "true" : "false"}});
        rows.append(user);
    }
    return rows;
}

// The first two entries are ordinary; each of the other three departs from them in one way: an
// empty id, state "5" instead of "10", and a picture address that is a bare word instead of a
// path.
QVariantList DiscoverSamples::banners()
{
    const auto banner = [](const QString& id, const QString& type, const QString& state, const QString& uri,
                           const QString& note) {
        return QVariantMap{{"banner_id", id},   {"banner_type", type},  {"banner_state", state},
                           {"banner_uri", uri}, {"banner_note1", note}, {"banner_note2", QStringLiteral("立即参加")}};
    };
    return {banner("7", "4", "10", picture("banner-7"), QStringLiteral("冬季晨跑")),
            banner("30001", "1", "10", picture("cover-30001"), QStringLiteral("林教练的投篮课")),
            banner("", "1", "10", picture("banner-removed"), QStringLiteral("已下线的视频")),
            banner("8", "4", "5", picture("banner-8"), QStringLiteral("未上线的专题")),
            banner("30002", "1", "10", QStringLiteral("banner"), QStringLiteral("本地图片"))};
}

// The ids come from two runs: i = 0 to 2 gives "7" to "9", and from i = 3 on they count up from
// firstListedTopic itself. An id the catalogue lacks is skipped, so the list can be shorter than
// the loop.
QVariantList DiscoverSamples::topics(const SampleCatalogue& catalogue)
{
    QVariantList rows;
    for (int i = 0; i < 3 + SampleFeedContent::listedTopicCount; ++i) {
        const QString id =
            i < 3 ? QString::number(7 + i) : QString::number(SampleFeedContent::firstListedTopic + i - 3);
        const auto topic = catalogue.topic(id);
        if (!topic)
            continue;
        rows.append(QVariantMap{{"activity_id", id},
                                {"activity_name", topic->value("activity_name")},
                                {"activity_note", topic->value("activity_name")},
                                {"icon_uri", picture("topic-" + id)},
                                {"player_count", topic->value("activity_player_count")},
                                {"video_count", topic->value("activity_video_count")}});
    }
    return rows;
}

// The type is tested first because QVariant would readily turn a number into text, and that text
// could then pass for Base64.
std::optional<QString> DiscoverSamples::keyword(const QVariant& value)
{
    // User text arrives as Base64 of UTF-8; anything else is refused.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return Base64Text::decoded(value.toString());
}

// Keeps the order of the list. The search is a case-sensitive substring test, so an empty keyword
// matches every entry, and an entry without the key counts as empty text and matches nothing else.
QVariantList DiscoverSamples::matching(const QVariantList& all, const QString& key, const QString& keyword)
{
    QVariantList found;
    for (const QVariant& entry : all)
        if (entry.toMap().value(key).toString().contains(keyword))
            found.append(entry);
    return found;
}
