#pragma once

#include <QStringList>
#include <QVariantMap>
#include <optional>

class DevServer;

// What every list row and the person page say of a person, joined once from the one table of
// people and the figures the store counts: the person's row, "user_gender" ("1", "2" or "" when
// not given), "user_birthday", "user_area", for those who take questions "user_authentic",
// "user_note" and "question_price", and the figures "fans_count", "answer_total",
// "question_total" and "play_total". A list adds only what belongs to the list (follow state,
// heat); none for an id no one has.
class PersonCard {
public:
    static std::optional<QVariantMap> of(DevServer& server, const QString& userId);

    // The orders the people lists follow, each over stored figures, ties by id:
    // everyone who takes questions, most answers first, then most onlookers, then most fans;
    static QStringList starsByAnswers(DevServer& server);
    // everyone, most heat (fans and onlookers together) first;
    static QStringList everyoneByHeat(DevServer& server);
    // everyone who takes no questions, most fans first.
    static QStringList othersByFans(DevServer& server);
};
