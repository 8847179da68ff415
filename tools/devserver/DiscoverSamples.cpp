#include "tools/devserver/DiscoverSamples.h"

#include "tools/devserver/Base64Text.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/FollowGraph.h"
#include "tools/devserver/SampleFeedContent.h"
#include "tools/devserver/WorldPeople.h"

namespace {
const QString pictureFolder = QStringLiteral("/pictureFolder/");

QString picture(const QString& name)
{
    return pictureFolder + name + ".png";
}

QVariantMap rankedUser(const QString& id, const QString& name, const QString& type, int i)
{
    return QVariantMap{{"user_id", id},
                       {"user_name", name},
                       {"user_type", type},
                       {"portrait_uri", picture("avatar-" + id)},
                       {"user_note", QStringLiteral("每天训练一小时")},
                       {"answer_droit", i % 3 == 0 ? "1" : "0"},
                       {"user_gender", i % 2 ? "2" : "1"},
                       {"play_count", QString::number(35 + i)}};
}

QVariantMap withCounts(QVariantMap user, int rank)
{
    // Ranks 1 to 20 run from 150000 down to 102500, rank 21 is exactly 100000.
    user.insert("fans_count", QString::number(150000 - rank * 2500));
    user.insert("hot_count", QString::number(150000 - rank * 2500 + 1));
    return user;
}

QVariantMap topicRow(const QString& id, const QString& name, const QString& players, const QString& works)
{
    return QVariantMap{{"activity_id", id},       {"activity_name", name},
                       {"activity_note", name},   {"icon_uri", picture("topic-" + id)},
                       {"player_count", players}, {"video_count", works}};
}
}

QVariantList DiscoverSamples::rankedUsers(DevServer& server, Ranking ranking, const std::optional<QVariantMap>& viewer)
{
    QList<QVariantMap> users;
    if (const auto star = server.data().userWhere("user_id", "10002"))
        users.append(rankedUser("10002", star->value("user_name").toString(), "12", 0));
    for (int i = 0; i < WorldPeople::rankedCount; ++i) {
        const QVariantMap person = *WorldPeople::person(QString::number(WorldPeople::firstRanked + i));
        users.append(rankedUser(person.value("user_id").toString(), person.value("user_name").toString(),
                                person.value("user_type").toString(), i + 1));
    }
    const QString viewerId = viewer ? viewer->value("user_id").toString() : QString();
    if (viewer && viewerId != QLatin1String("10002"))
        users.insert(2, rankedUser(viewerId, viewer->value("user_name").toString(), "1", 3));
    if (ranking == Ranking::Hot)
        std::rotate(users.begin(), users.end() - 3, users.end());
    QVariantList rows;
    for (int rank = 0; rank < users.size(); ++rank) {
        QVariantMap user = withCounts(users[rank], rank);
        const QString id = user.value("user_id").toString();
        user.insert("attention_state", server.follows().follows(viewerId, id) ? "true" : "false");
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
    return {banner("7", "4", "10", picture("banner-7"), QStringLiteral("冬季晨跑")),
            banner("30001", "1", "10", picture("cover-30001"), QStringLiteral("林教练的投篮课")),
            banner("", "1", "10", picture("banner-removed"), QStringLiteral("已下线的视频")),
            banner("8", "4", "5", picture("banner-8"), QStringLiteral("未上线的专题")),
            banner("30002", "1", "10", QStringLiteral("banner"), QStringLiteral("本地图片"))};
}

QVariantList DiscoverSamples::topics()
{
    QVariantList rows{topicRow("7", QStringLiteral("冬季晨跑"), "150000", "25"),
                      topicRow("8", QStringLiteral("篮球训练营"), "100000", "3"),
                      topicRow("9", QStringLiteral("极限挑战"), "128", "123456")};
    for (int i = 0; i < SampleFeedContent::listedTopicCount; ++i)
        rows.append(topicRow(QString::number(SampleFeedContent::firstListedTopic + i),
                             SampleFeedContent::listedTopicName(i), QString::number(40 + i), QString::number(i)));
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
