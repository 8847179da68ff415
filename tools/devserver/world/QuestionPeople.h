#pragma once

#include <QVariantMap>

class StateStore;

// Who the questions name, as their rows show them, read from the one table of people: name, kind,
// title and note.
class QuestionPeople {
public:
    // The sample people in turn: the stars 10002, 10003 and 10004, then the fans 10001, 10005
    // and 10006.
    static QString idAt(int i);
    // "id", "name", "type", "title" and "note" of the person.
    static QVariantMap of(StateStore& store, const QString& id);
};
