#pragma once

#include <QObject>
#include <QPointer>

class ClockAnimation;
class KeyboardPanel;
class QPushButton;
class QWidget;

// Keeps a screen's inputs clear of the soft keyboard: while one of its inputs has the keyboard
// the screen moves up by the keyboard's height and its bar's (over liftMs), and back when it
// hides. Above the keyboard lies a black bar with a button on its right (its title given by the
// screen) that closes the keyboard; it slides in on the keyboard's top edge. It lives as long as
// the screen.
class KeyboardLift : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 liftMs = 500;
    static constexpr int barHeight = 44;

    static KeyboardLift* attach(QWidget* screen, const QString& doneTitle);
    // The bar over the keyboard, or null while the keyboard is down.
    QWidget* accessoryBar() const { return bar_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyboardLift(QWidget* screen, const QString& doneTitle);
    // Over the keyboard's top edge, and shown while any of the keyboard is.
    void placeBar(int height);
    void shown(int height);
    void hidden();
    void moveScreen(int y);

    QWidget* screen_;
    QString doneTitle_;
    int restY_ = 0;
    bool lifted_ = false;
    QPointer<QWidget> bar_;
    QPointer<KeyboardPanel> panel_;
    QPointer<ClockAnimation> move_;
};
