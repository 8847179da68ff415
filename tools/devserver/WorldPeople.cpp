/*
 * Works a person out from the user id, with no stored table but the short hand-written one.
 * person() looks there first, then reads the id as a number and tests it against two ranges, where
 * the offset into the range picks name and type. row() shapes every result. Nothing is kept
 * between calls, so an id gives the same row each time.
 */
#include "tools/devserver/WorldPeople.h"

namespace {
struct Named {
    const char* id;
    const char* name;
    const char* type;
};

const Named others[] = {{"10003", "周教头", "11"}, {"10004", "王跑者", "10"},    {"10005", "李小球", "11"},
                        {"10006", "赵小飞", "1"},  {"10009", "夜跑的小鹿", "1"}, {"10012", "街球王", "11"}};

QString rankedName(int i)
{
    static const char* const stems[] = {"足球小将", "跑步达人", "篮球阿飞", "健身教练", "极限少年"};
    return QString::fromUtf8(stems[i % 5]) + QString::number(i + 1);
}
}

QVariantMap WorldPeople::row(const QString& id, const QString& name, const QString& type)
{
    return {{"user_id", id},
            {"user_name", name},
            {"nick_name", name},
            {"user_type", type},
            {"portrait_uri", "avatar-" + id + ".png"}};
}

QVariantMap WorldPeople::listed(int i)
{
    static const char* const givenNames[] = {"晨跑", "飞盘", "篮球", "游泳", "骑行",
                                             "攀岩", "瑜伽", "拳击", "滑板", "足球"};
    return row(QString::number(10100 + i), QString::fromUtf8(givenNames[i % 10]) + QStringLiteral("达人%1").arg(i),
               i % 5 == 0 ? "11" : "1");
}

std::optional<QVariantMap> WorldPeople::person(const QString& userId)
{
    for (const Named& one : others)
        if (userId == QLatin1String(one.id))
            return row(userId, QString::fromUtf8(one.name), QString::fromLatin1(one.type));
    bool number = false;
    const int id = userId.toInt(&number);
    // toInt() also takes "+10105" or "010105"; comparing with the number's own text leaves one
    // spelling per person.
    if (!number || userId != QString::number(id))
        return std::nullopt;
    if (id >= 10101 && id <= 10130)
        return listed(id - 10100);
    if (id >= firstRanked && id < firstRanked + rankedCount) {
        static const char* const types[] = {"12", "10", "11", "1", "20", ""};
        // Counts from 1: 11001 gives i = 1, so the type is "10" and rankedName() makes "跑步达人2".
        const int i = id - firstRanked + 1;
        return row(userId, rankedName(i), QString::fromLatin1(types[i % 6]));
    }
    return std::nullopt;
}

QString WorldPeople::nameOf(const QString& userId)
{
    // An unknown id gives "", read from the empty map.
    return person(userId).value_or(QVariantMap()).value("user_name").toString();
}
