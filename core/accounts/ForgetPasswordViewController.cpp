/*
 * Sends the password reset form and handles the reply. A successful reply is saved to the session
 * even when the screen has gone, while messages need the screen still there.
 */
#include "core/accounts/ForgetPasswordViewController.h"

#include "categories/TolvanKit.h"
#include "core/net/QVLumekoNetService.h"
#include "core/net/ServerReply.h"
#include "core/session/SessionId.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

ForgetPasswordViewController::ForgetPasswordViewController(QWidget* parent) : PhoneCodeFormController(parent)
{
    setObjectName("ForgetPasswordViewController");
}

void ForgetPasswordViewController::codeRequestAccepted()
{
    TolvanKit::alertViewMySelf(QStringLiteral("验证码发送成功"));
}

void ForgetPasswordViewController::backgroundTapped()
{
    // Clearing the focus ends editing; with no field focused there is nothing to do.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
}

void ForgetPasswordViewController::submitAction()
{
    if (!submitChecksPass())
        return;
    QPointer<ForgetPasswordViewController> self(this);
    QVLumekoNetService::sharedInstance().getVedioListWithPhone(
        submitEnvelope("forgetpassword"),
        [self](const QVariantMap& reply) {
            // A reply can arrive and still carry a refusal, whose text is shown here; the second
            // callback handles requests that failed.
            if (!ServerReply::isSuccess(reply)) {
                if (self)
                    TolvanKit::alertViewMySelf(ServerReply::errtext(reply));
                return;
            }
            // Fetched before the post, whose observers may take this screen down. The pointer
            // turns null if the controller goes too, and the pop is skipped.
            QPointer<NavigationController> nav = self ? self->navigationController() : nullptr;
            NotificationCenter::defaultCenter().post("present");
            SessionId::shareInstance().saveQiNiuTokenInfoData(reply);
            if (nav)
                nav->popViewController(true);
        },
        [self](const QString& error) {
            if (self)
                TolvanKit::alertViewMySelf(error);
        });
}
