#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// Everyone the dev server's replies name, in one directory, so that a person met in a feed, a
// ranking, a question or a notice opens on a person page with the same name: the stars and fans
// of the questions (10003 to 10006), the uploaders of the feeds (10009, 10012), the listed people
// of the follow graph (10101 to 10130, every fifth a star) and the ranked people (11001 to
// 11028). The two sample accounts (10001, 10002) live with the accounts.
class WorldPeople {
public:
    // A list row of the person ("user_id", "user_name", "nick_name", "user_type",
    // "portrait_uri" as a name under /media/); nothing for anyone else.
    static std::optional<QVariantMap> person(const QString& userId);
    static QString nameOf(const QString& userId);
    // A list row of these fields.
    static QVariantMap row(const QString& id, const QString& name, const QString& type);
    // The follow graph's listed people, 10101 to 10130.
    static QVariantMap listed(int i);
    // The ranked people, 11001 to 11028.
    static constexpr int firstRanked = 11001;
    static constexpr int rankedCount = 28;
};
