#include "core/accounts/ForgotPasswordViewController.h"

#include "helpers/SharedHelpers.h"
#include "core/net/RequestService.h"
#include "core/net/ServerReply.h"
#include "core/session/Session.h"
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
    QPointer<ForgotPasswordViewController> self(this);
    RequestService::instance().send(
        submitEnvelope("forgetpassword"),
        [self](const QVariantMap& reply) {
            if (!ServerReply::isSuccess(reply)) {
                if (self)
                    SharedHelpers::showMessage(ServerReply::errtext(reply));
                return;
            }
            QPointer<NavigationController> nav = self ? self->navigationController() : nullptr;
            NotificationCenter::defaultCenter().post("present");
            Session::instance().takeOverSession(reply);
            if (nav)
                nav->popViewController(true);
        },
        [self](const QString& error) {
            if (self)
                SharedHelpers::showMessage(error);
        });
}
