#include "core/accounts/RegisterViewController.h"

#include "categories/TolvanKit.h"
#include "core/accounts/LoginViewController.h"
#include "core/accounts/ProfileCompletion.h"
#include "core/net/QVLumekoNetService.h"
#include "core/net/ServerReply.h"
#include "core/session/SessionId.h"
#include "platform/ui/NavigationController.h"

#include <QLineEdit>

RegisterViewController::RegisterViewController(QWidget* parent) : PhoneCodeFormController(parent)
{
    setObjectName("RegisterViewController");
}

void RegisterViewController::backgroundTapped()
{
    // Only the phone field gives up the keyboard here.
    if (printTF()->hasFocus())
        printTF()->clearFocus();
}

void RegisterViewController::protocolClickAction()
{
    LoginViewController::pushUserAgreement(navigationController());
}

void RegisterViewController::nextAction()
{
    if (!submitChecksPass())
        return;
    const QString phone = printTF()->text();
    QPointer<RegisterViewController> self(this);
    QVLumekoNetService::sharedInstance().getVedioListWithPhone(
        submitEnvelope("register"),
        [self, phone](const QVariantMap& reply) {
            if (!ServerReply::isSuccess(reply)) {
                if (self)
                    TolvanKit::alertViewMySelf(ServerReply::errtext(reply));
                return;
            }
            SessionId& session = SessionId::shareInstance();
            session.setUserPhoneNumber(phone);
            session.saveQiNiuTokenInfoData(reply);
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
                TolvanKit::alertViewMySelf(error);
        });
}
