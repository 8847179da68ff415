/*
 * Moves the whole screen widget up and down in step with the system keyboard and has the comment
 * bar switch the dim view. The bar decides how far to lift, and each movement replaces the one
 * still running. Stopping drops the connections and resets the position without animation.
 */
#include "playback/DetailKeyboardSlide.h"

#include "platform/ui/ClockAnimation.h"
#include "platform/ui/KeyboardService.h"
#include "playback/CommentInputBar.h"

#include <QWidget>
#include <cmath>

DetailKeyboardSlide::DetailKeyboardSlide(QWidget* screen, CommentInputBar* bar)
    : QObject(screen), screen_(screen), bar_(bar)
{
}

void DetailKeyboardSlide::startWatching()
{
    KeyboardService& keyboard = KeyboardService::shared();
    // Each start needs a stop before the next: assigning the list forgets earlier connections
    // without breaking them.
    watch_ = {connect(&keyboard, &KeyboardService::willShow, this, &DetailKeyboardSlide::keyboardWasShown),
              connect(&keyboard, &KeyboardService::willHide, this, &DetailKeyboardSlide::keyboardWillBeHidden),
              connect(bar_, &CommentInputBar::inputViewChanged, this, [this]() {
                  // Swapping keyboards changes the lift without a new willShow: a 250 high
                  // keyboard gives -250, the emoji keyboard 0.
                  if (KeyboardService::shared().isVisible())
                      keyboardWasShown();
              })};
}

void DetailKeyboardSlide::stopWatching()
{
    for (const QMetaObject::Connection& watch : std::as_const(watch_))
        disconnect(watch);
    watch_.clear();
    // A slide still running would move the screen away from 0 again after the reset.
    delete slide_.data();
    screen_->move(screen_->x(), 0);
}

void DetailKeyboardSlide::keyboardWasShown()
{
    bar_->showDimView();
    slideTo(-bar_->screenLift(KeyboardService::height()));
}

void DetailKeyboardSlide::keyboardWillBeHidden()
{
    bar_->allHiddenView()->hide();
    slideTo(0);
}

// The keyboard may come and go again before a slide ends: the last one wins.
void DetailKeyboardSlide::slideTo(int top)
{
    delete slide_.data();
    // Starts from the present position, so an interrupted slide does not jump: from -100 to 0,
    // half progress gives -50.
    const int from = screen_->y();
    slide_ = ClockAnimation::run(screen_, slideMs, true, [this, from, top](qreal progress) {
        screen_->move(screen_->x(), int(std::lround(from + (top - from) * progress)));
    });
}
