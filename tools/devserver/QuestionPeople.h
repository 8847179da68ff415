#pragma once

#include <QVariantMap>

class StateStore;

// Who the questions name, as their rows show them: the three stars of the sample questions with
// their titles and notes, the fans who ask them, and anyone else by their kept account or as
// the directory of people knows them.
class QuestionPeople {
public:
    // The sample people in turn: the stars 10002, 10003 and 10004, then the fans 10001, 10005
    // and 10006.
    static QString idAt(int i);
    // "id", "name", "type", "title" and "note" of the person.
    static QVariantMap of(StateStore& store, const QString& id);
};
