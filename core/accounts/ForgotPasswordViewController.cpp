/*
 * Sends the password reset and, once it is granted, signs the user in. The reply closes the login
 * flow by notification, hands the session over and pops this screen if its navigation controller
 * is still there.
 */
#include "core/accounts/ForgotPasswordViewController.h"

#include "core/accounts/LoginViewController.h"
#include "core/session/Session.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

ForgotPasswordViewController::ForgotPasswordViewController(QWidget* parent) : PhoneCodeFormController(parent)
{
    setObjectName("ForgotPasswordViewController");
}

void ForgotPasswordViewController::codeRequestAccepted()
{
    SharedHelpers::showMessage(QStringLiteral("验证码发送成功"));
}

void ForgotPasswordViewController::backgroundTapped()
{
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
}

void ForgotPasswordViewController::submitAction()
{
    if (!submitChecksPass())
        return;
    // Turns null when the screen is destroyed, so the callbacks can tell whether it is still
    // there.
    QPointer<ForgotPasswordViewController> self(this);
    // The session takes the account over even when this screen has gone meanwhile.
    AccountCommands::resetPassword(
        submitForm(), nullptr,
        [self](const SessionModel& granted) {
            // Taken before the post: the login screen answers that notification by dismissing
            // itself, which may take this screen along.
            QPointer<NavigationController> nav = self ? self->navigationController() : nullptr;
            NotificationCenter::shared().post(LoginViewController::closeFlowNotification);
            Session::shared().takeOverSession(granted);
            if (nav)
                nav->popViewController(true);
        },
        [self](const CommandFailure& failure) {
            if (self)
                SharedHelpers::showMessage(failure.text);
        });
}
