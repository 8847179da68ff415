#pragma once

#include <QList>
#include <QVariantMap>

class StateStore;

// A star's figures as the store knows them, for every reply that names them, so the ranking,
// the person page and the question detail agree: "answer_total" (questions answered),
// "question_total" (questions asked of the star) and "play_total" (onlookers of the star's
// answers), each as decimal text.
class StarFigures {
public:
    explicit StarFigures(StateStore& store) : store_(store) {}

    QVariantMap of(const QString& star) const;

private:
    StateStore& store_;
};
