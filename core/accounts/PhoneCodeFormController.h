#pragma once

#include "core/net/AccountCommands.h"
#include "core/ui/BaseViewController.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class TimerSource;

// The form that registration and password reset share: a phone number with "+86", a password,
// and an SMS verification code with its button and 119-second resend countdown; the input
// filters, the end-of-editing checks, the code request and the six submit checks. The screens
// add their title, texts and what a checked submit sends.
class PhoneCodeFormController : public BaseViewController {
    Q_OBJECT
public:
    static constexpr int countdownSeconds = 119;

    explicit PhoneCodeFormController(QWidget* parent = nullptr);
    ~PhoneCodeFormController() override;

    QLineEdit* phoneNumberField() const { return phoneNumberField_; }
    QLineEdit* passwordField() const { return passwordField_; }
    QLineEdit* confirmPasswordField() const { return confirmPasswordField_; }
    QPushButton* verificationButton() const { return verificationButton_; }
    QLabel* firstLabel() const { return firstLabel_; }
    QLabel* timeLabel() const { return timeLabel_; }
    QLabel* backLabel() const { return backLabel_; }
    QPushButton* submitButton() const { return submitButton_; }
    // Whether the code button takes touches (it does not while counting down).
    bool codeButtonTakesTouches() const;

    // The code button's action.
    void verification();
    void getSmsCodeRequest();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // What differs between the two screens.
    virtual QString screenTitle() const = 0;
    virtual QString passwordPlaceholder() const = 0;
    virtual bool fieldsUseFont15() const = 0;
    virtual QString submitTitle() const = 0;
    virtual int submitOffset() const = 0;
    virtual bool hasAgreementLink() const = 0;
    // Extra feedback when the server accepted the code request.
    virtual void codeRequestAccepted() {}
    // A tap on the background: which fields give up the keyboard.
    virtual void backgroundTapped() = 0;
    // The submit button's action; call submitChecksPass() first.
    virtual void submit() = 0;
    virtual void agreementTapped() {}

    // The six submit checks in their order; false after showing the first failing one's alert.
    bool submitChecksPass();
    // What a checked submit sends: the phone, the password's digest and the code.
    PhoneCodeForm submitForm() const;

private:
    void textChanged(QLineEdit* field);
    void textFieldDidEndEditing(QLineEdit* field);
    void getAuthCode();
    void setCodeButton(bool enabled, bool takesTouches);

    QLineEdit* phoneNumberField_ = nullptr;
    QLineEdit* passwordField_ = nullptr;
    QLineEdit* confirmPasswordField_ = nullptr;
    QPushButton* verificationButton_ = nullptr;
    QLabel* firstLabel_ = nullptr;
    QLabel* timeLabel_ = nullptr;
    QLabel* backLabel_ = nullptr;
    QPushButton* submitButton_ = nullptr;
    TimerSource* countdown_ = nullptr;
    int secondsLeft_ = countdownSeconds;
};
