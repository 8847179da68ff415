#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class ClockAnimation;

// Where the phone's keyboard lies while it is up: a plain panel in the keyboard's grey at the
// bottom of the window, as tall as the keyboard service says, sliding in from below and out
// again on the app's clock as a phone's keyboard does. The typing itself comes from the
// computer's keyboard, so it draws no keys; it takes every touch that lands on it, as the
// keyboard would, and what lies under it never hears of them. It steps aside for an input that
// brings its own keyboard.
class KeyboardPanel : public QWidget {
    Q_OBJECT
public:
    static inline const QColor grey = QColor(0xd1, 0xd5, 0xdb);

    explicit KeyboardPanel(QWidget* window);

    // Puts the panel where the keyboard now is (the window's size changed).
    void place();

protected:
    void paintEvent(QPaintEvent* event) override;
    // Touches end here: none goes on to the window.
    bool event(QEvent* event) override;

private:
    void slide(bool up);
    void showPart(int part);

    // How much of the panel is on the window, in points from the bottom.
    int part_ = 0;
    QPointer<ClockAnimation> slide_;
};
