/*
 * Sends the phone registration form and turns the reply into a signed-in session, then moves on to
 * profile completion. The form checks run first and nothing is sent unless they pass. The reply
 * callbacks may outlive the screen, so they reach it through a guarded pointer.
 */
#include "core/accounts/RegisterViewController.h"

#include "core/accounts/AccountRoutes.h"
#include "core/accounts/LoginViewController.h"
#include "core/session/Session.h"
#include "core/shell/Router.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/NavigationController.h"

#include <QLineEdit>

RegisterViewController::RegisterViewController(QWidget* parent) : PhoneCodeFormController(parent)
{
    setObjectName("RegisterViewController");
}

void RegisterViewController::backgroundTapped()
{
    // Only the phone field gives up the keyboard here.
    if (phoneNumberField()->hasFocus())
        phoneNumberField()->clearFocus();
}

void RegisterViewController::protocolClickAction()
{
    LoginViewController::pushUserAgreement(navigationController());
}

void RegisterViewController::nextAction()
{
    if (!submitChecksPass())
        return;
    // Copied before the request, because the field may be gone with the screen when the reply
    // comes.
    const QString phone = phoneNumberField()->text();
    QPointer<RegisterViewController> self(this);
    // The session takes the new account over even when this screen has gone meanwhile.
    AccountCommands::registerAccount(
        submitForm(), nullptr,
        [self, phone](const SessionModel& granted) {
            Session& session = Session::shared();
            session.setUserPhoneNumber(phone);
            session.takeOverSession(granted);
            if (!self)
                return;
            // The seed marks no social account and leaves id, name and portrait empty.
            ViewController* completion =
                Router::open(AccountRoutes::profileCompletion, {false, {}, {}, {}, self->isComeFromFocus_});
            // With no navigation controller to take the new screen, it is deleted here; deleting a
            // nullptr does nothing.
            if (completion && self->navigationController())
                self->navigationController()->pushViewController(completion, true);
            else
                delete completion;
        },
        [self](const CommandFailure& failure) {
            if (self)
                SharedHelpers::showMessage(failure.text);
        });
}
