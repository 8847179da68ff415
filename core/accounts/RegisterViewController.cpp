#include "core/accounts/RegisterViewController.h"

#include "helpers/SharedHelpers.h"
#include "core/accounts/LoginViewController.h"
#include "core/accounts/ProfileCompletion.h"
#include "core/net/RequestService.h"
#include "core/net/ServerReply.h"
#include "core/session/Session.h"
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
    const QString phone = phoneNumberField()->text();
    QPointer<RegisterViewController> self(this);
    RequestService::instance().send(
        submitEnvelope("register"),
        [self, phone](const QVariantMap& reply) {
            if (!ServerReply::isSuccess(reply)) {
                if (self)
                    SharedHelpers::showMessage(ServerReply::errtext(reply));
                return;
            }
            Session& session = Session::instance();
            session.setUserPhoneNumber(phone);
            session.takeOverSession(reply);
            if (!self)
                return;
            ViewController* completion = ProfileCompletion::make({false, {}, {}, {}, self->isComeFromFocus_});
            if (completion && self->navigationController())
                self->navigationController()->pushViewController(completion, true);
            else
                delete completion;
        },
        [self](const QString& error) {
            if (self)
                SharedHelpers::showMessage(error);
        });
}
