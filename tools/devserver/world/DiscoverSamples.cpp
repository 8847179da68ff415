/*
 * Supplies the rows of the discover screens as variant maps, with numbers and flags written as
 * strings. Rankings are worked out from people and follows on each call, topics are read from the
 * catalogue, and banners are fixed. A search decodes its text with keyword and then narrows a list
 * with matching, which works on any list of maps. Nothing here keeps state.
 */
#include "tools/devserver/world/DiscoverSamples.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/Base64Text.h"
#include "tools/devserver/world/FollowGraph.h"
#include "tools/devserver/world/PersonCard.h"
#include "tools/devserver/world/SampleCatalogue.h"
#include "tools/devserver/world/SampleFeedContent.h"
#include "tools/devserver/world/StateStore.h"

namespace {
const QString pictureFolder = QStringLiteral("/media/");

QString picture(const QString& name)
{
    // The folder brings both slashes and the ending is added here, so "banner-7" gives
    // "/media/banner-7.png".
    return pictureFolder + name + ".png";
}

}

QVariantList DiscoverSamples::rankedUsers(DevServer& server, Ranking ranking, const std::optional<QVariantMap>& viewer)
{
    // Every figure is counted from what is kept: fans are follows, onlookers the plays of public
    // answers, heat both together. The viewer stands where their own figures put them.
    const QStringList ids =
        ranking == Ranking::Stars ? PersonCard::starsByAnswers(server) : PersonCard::everyoneByHeat(server);
    // With no viewer the id is empty, and no seeded follow has an empty follower.
    const QString viewerId = viewer ? viewer->value("user_id").toString() : QString();
    QVariantList rows;
    for (const QString& id : ids) {
        QVariantMap user = PersonCard::of(server, id).value_or(QVariantMap());
        const qint64 fans = user.value("fans_count").toLongLong();
        const qint64 onlookers = user.value("play_total").toLongLong();
        // Overwrites fields of the same name in the card. 12 fans and 30 plays give hot_count "42"
        // and play_count "30"; a missing figure counts as 0.
        user.insert({{"hot_count", QString::number(fans + onlookers)},
                     {"play_count", QString::number(onlookers)},
                     {"attention_state", server.follows().follows(viewerId, id) ? "true" : "false"}});
        rows.append(user);
    }
    return rows;
}

QVariantList DiscoverSamples::banners()
{
    const auto banner = [](const QString& id, const QString& type, const QString& state, const QString& uri,
                           const QString& note) {
        return QVariantMap{{"banner_id", id},   {"banner_type", type},  {"banner_state", state},
                           {"banner_uri", uri}, {"banner_note1", note}, {"banner_note2", QStringLiteral("立即参加")}};
    };
    // The last row leaves out picture(), so its address stays a bare name with no folder or
    // ending.
    return {banner("7", "4", "10", picture("banner-7"), QStringLiteral("冬季晨跑")),
            banner("30001", "1", "10", picture("cover-30001"), QStringLiteral("林教练的投篮课")),
            banner("", "1", "10", picture("banner-removed"), QStringLiteral("已下线的视频")),
            banner("8", "4", "5", picture("banner-8"), QStringLiteral("未上线的专题")),
            banner("30002", "1", "10", QStringLiteral("banner"), QStringLiteral("本地图片"))};
}

QVariantList DiscoverSamples::topics(const SampleCatalogue& catalogue)
{
    QVariantList rows;
    for (int i = 0; i < 3 + SampleFeedContent::listedTopicCount; ++i) {
        // The first three rows are topics 7, 8 and 9; from i = 3 the ids run on from
        // firstListedTopic. An id the catalogue lacks is skipped, which makes the list shorter.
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

std::optional<QString> DiscoverSamples::keyword(const QVariant& value)
{
    // User text arrives as Base64 of UTF-8; anything else is refused.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return Base64Text::decoded(value.toString());
}

QVariantList DiscoverSamples::matching(const QVariantList& all, const QString& key, const QString& keyword)
{
    QVariantList found;
    for (const QVariant& entry : all)
        if (entry.toMap().value(key).toString().contains(keyword))
            found.append(entry);
    return found;
}
