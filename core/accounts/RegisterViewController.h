#pragma once

#include "core/accounts/PhoneCodeFormController.h"

// "手机注册": a new account from a phone number, a password and an SMS code ("register"). The
// reply becomes the session and the profile completion step follows.
class RegisterViewController : public PhoneCodeFormController {
    Q_OBJECT
public:
    explicit RegisterViewController(QWidget* parent = nullptr);

    QString isComeFromFocus() const { return isComeFromFocus_; }
    void setIsComeFromFocus(const QString& value) { isComeFromFocus_ = value; }

    // The submit button "下一步".
    void nextAction();
    void protocolClickAction();

protected:
    QString screenTitle() const override { return QStringLiteral("手机注册"); }
    QString passwordPlaceholder() const override { return QStringLiteral("请输入密码(6-20位数字或英文)"); }
    bool fieldsUseFont15() const override { return true; }
    QString submitTitle() const override { return QStringLiteral("下一步"); }
    int submitOffset() const override { return 70; }
    bool hasAgreementLink() const override { return true; }
    void backgroundTapped() override;
    void submit() override { nextAction(); }
    void agreementTapped() override { protocolClickAction(); }

private:
    QString isComeFromFocus_;
};
