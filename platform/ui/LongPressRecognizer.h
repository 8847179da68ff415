#pragma once

#include "platform/foundation/Clock.h"

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

// A long-press recogniser on a widget: a finger held still for the minimum press time (on the
// Clock) begins it, lifting it ends it; a finger lifted or moved away earlier does nothing.
// Other handlers of the widget still see the touches. It lives as long as the widget, or until
// detach().
class LongPressRecognizer : public QObject {
    Q_OBJECT
public:
    enum class State { Began, Ended };
    using Action = std::function<void(State state)>;
    static constexpr int allowableMovement = 10;

    static LongPressRecognizer* attach(QWidget* view, qint64 minimumPressMs, Action action);
    // The recogniser on the view, or null.
    static LongPressRecognizer* on(QWidget* view);
    void detach();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LongPressRecognizer(QWidget* view, qint64 minimumPressMs, Action action);
    void reset();

    QWidget* view_;
    qint64 minimumPressMs_;
    Action action_;
    Clock::TaskId pending_ = 0;
    QPoint pressedAt_;
    bool began_ = false;
};
