/*
 * Moves the form up and back as the keyboard shows and hides, shifting the close button the
 * opposite way inside it.
 */
#include "core/accounts/LoginKeyboardLift.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/SlideAnimation.h"

#include <QWidget>

namespace {
constexpr qint64 keyboardMoveMs = 200;
// How far the form goes up for the keyboard on a 480-point screen.
constexpr int smallScreenLift = 120;
}

LoginKeyboardLift::LoginKeyboardLift(QWidget* form, QWidget* closeButton, int closeButtonTop)
    : QObject(form), form_(form), closeButton_(closeButton), closeButtonTop_(closeButtonTop)
{
}

void LoginKeyboardLift::keyboardWillShow()
{
    if (DeviceProfile::screenSize().height() != 480)
        return;
    SlideAnimation::moveTopTo(form_, -smallScreenLift, keyboardMoveMs);
    // The button moves with the form, so it goes down by the same amount: 32 + 120 = 152 in the
    // form, less 120, is 32 on the screen.
    closeButton_->move(closeButton_->x(), closeButtonTop_ + smallScreenLift);
}

void LoginKeyboardLift::keyboardWillHide()
{
    SlideAnimation::moveTopTo(form_, 0, keyboardMoveMs);
    closeButton_->move(closeButton_->x(), closeButtonTop_);
}
