#include "core/accounts/LoginKeyboardLift.h"

#include "core/ui/Look.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/SlideAnimation.h"

#include <QApplication>
#include <QPushButton>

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
    closeButton_->move(closeButton_->x(), closeButtonTop_ + smallScreenLift);
    showKeyboardPlace();
}

void LoginKeyboardLift::keyboardWillHide()
{
    SlideAnimation::moveTopTo(form_, 0, keyboardMoveMs);
    closeButton_->move(closeButton_->x(), closeButtonTop_);
    if (keyboardPlace_)
        keyboardPlace_->hide();
}

// Without an on-screen keyboard the strip the form left is the keyboard's place: it shows as
// one, and a tap in it ends editing, as a tap outside the fields does on the phone.
void LoginKeyboardLift::showKeyboardPlace()
{
    QWidget* host = form_->parentWidget();
    if (!host)
        return;
    if (!keyboardPlace_) {
        auto* place = new QPushButton(host);
        place->setObjectName("keyboardPlace");
        place->setFlat(true);
        place->setFocusPolicy(Qt::NoFocus);
        Look::setPanel(place, Look::keyboardGrey);
        connect(place, &QPushButton::clicked, this, []() {
            if (QWidget* focused = QApplication::focusWidget())
                focused->clearFocus();
        });
        keyboardPlace_ = place;
    }
    keyboardPlace_->setGeometry(0, host->height() - smallScreenLift, host->width(), smallScreenLift);
    keyboardPlace_->show();
    keyboardPlace_->raise();
}
