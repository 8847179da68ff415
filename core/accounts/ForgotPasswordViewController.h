#pragma once

#include "core/accounts/PhoneCodeFormController.h"

// "忘记密码": a new password for the account of a phone number, proven by an SMS code
// ("forgetpassword"). A reset also signs the user in and closes the whole login flow.
class ForgotPasswordViewController : public PhoneCodeFormController {
    Q_OBJECT
public:
    explicit ForgotPasswordViewController(QWidget* parent = nullptr);

    // The submit button "完成".
    void submitAction();

protected:
    QString screenTitle() const override { return QStringLiteral("忘记密码"); }
    QString passwordPlaceholder() const override { return QStringLiteral("请输入新密码(6-20位数字或英文)"); }
    bool fieldsUseFont15() const override { return false; }
    QString submitTitle() const override { return QStringLiteral("完成"); }
    int submitOffset() const override { return 50; }
    bool hasAgreementLink() const override { return false; }
    void codeRequestAccepted() override;
    void backgroundTapped() override;
    void submit() override { submitAction(); }
};
