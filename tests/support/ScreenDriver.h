#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

// Drives screens as a user does: finds widgets by object name (the outlet or field name),
// taps where they are on the window (so whatever lies on top gets the tap, as on the phone),
// types into inputs, swipes, and reads what is shown.
class ScreenDriver {
public:
    explicit ScreenDriver(QWidget* window);

    QWidget* window() const { return window_; }

    // The first widget with that object name that the user can see (or any, when none is
    // visible).
    template <class T = QWidget> T* find(const QString& name) const
    {
        T* fallback = nullptr;
        for (T* candidate : window_->findChildren<T*>(name)) {
            if (isShown(candidate))
                return candidate;
            if (!fallback)
                fallback = candidate;
        }
        return fallback;
    }

    // Taps the middle of the named widget (or of `widget`); false when it is not on screen.
    bool tap(const QString& name);
    bool tap(QWidget* widget, QPoint offset = QPoint(-1, -1));
    // Taps the shown alert button titled `title`; false when no alert shows one.
    bool tapAlertButton(const QString& title);
    // Taps a point of the window; returns the widget that received it.
    QWidget* tapAt(QPoint windowPoint);
    // A drag from one window point to another, as a finger would (press, moves, release).
    void drag(QPoint from, QPoint to, int steps = 8);
    // A finger put down at a window point and kept there: what lies on top gets the press, and
    // the moves and the release that follow, as on the phone.
    QWidget* press(QPoint windowPoint);
    void moveTo(QPoint windowPoint, int steps = 1);
    QWidget* release();
    // A press held `ms` on the test clock (`advance` moves it) and released in place.
    QWidget* hold(QPoint windowPoint, qint64 ms, const std::function<void(qint64)>& advance);
    // Focuses the input and types the text.
    bool type(const QString& name, const QString& text);
    // Text of a label, button or input.
    QString text(const QString& name) const;
    // On screen: visible, not covered by its own window's edge and inside the window.
    static bool isShown(const QWidget* widget);

private:
    QWidget* window_;
    QPointer<QWidget> pressed_;
    QPoint fingerAt_;
};
