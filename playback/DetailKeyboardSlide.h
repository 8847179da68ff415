#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class ClockAnimation;
class CommentInputBar;
class QWidget;

// The video screen goes up with the keyboard so the comment bar stays on it, and dims behind
// the bar; it comes back down when the keyboard goes. Watching runs while the screen shows.
class DetailKeyboardSlide : public QObject {
    Q_OBJECT
public:
    // How long the screen takes to go up or down.
    static constexpr qint64 slideMs = 1500;

    DetailKeyboardSlide(QWidget* screen, CommentInputBar* bar);

    void startWatching();
    // Stops watching and puts the screen back at the top at once.
    void stopWatching();

private:
    void keyboardWasShown();
    void keyboardWillBeHidden();
    void slideTo(int top);

    QWidget* screen_;
    CommentInputBar* bar_;
    QList<QMetaObject::Connection> watch_;
    QPointer<ClockAnimation> slide_;
};
