#pragma once

#include <QList>
#include <QVariantMap>

// Everyone of the sample world beside the two sample accounts, as rows of the one table of
// people: the stars and fans of the questions (10003 to 10006), the uploaders of the feeds
// (10009, 10012), the listed people of the follow graph (10101 to 10130, every fifth a star) and
// the ranked people (11001 to 11028). A person can be asked ("answer_droit" "1") exactly when
// their "user_type" is 11 or more, so every screen that tests one or the other agrees.
class WorldPeople {
public:
    // "user_id", "user_name", "user_type", "answer_droit", "icon" (a name under /media/) and,
    // for stars, "user_authentic" and "user_note".
    static QList<QVariantMap> seeds();
    // Whether a person of this "user_type" takes questions.
    static bool isStar(const QString& userType) { return userType.toInt() >= 11; }
    static constexpr int firstRanked = 11001;
    static constexpr int rankedCount = 28;
};
