/*
 * Builds the phone, password and code form and drives its SMS code button. viewDidLoad creates the
 * widgets, so the other methods need it to have run first. The user's edits go to textChanged,
 * which moves the focus and switches the code button, while a field that loses focus reaches
 * textFieldDidEndEditing through the event filter. A tap on the code button starts a countdown and
 * sends the request; each tick then redraws the button until the count runs out. A subclass's
 * submit uses submitChecksPass and then submitForm.
 */
#include "core/accounts/PhoneCodeFormController.h"

#include "core/accounts/AccountInputFilter.h"
#include "core/net/AccountCommands.h"
#include "core/session/Session.h"
#include "core/session/TextDigests.h"
#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/TimerSource.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QWidget* card(QWidget* parent, const QRect& frame)
{
    auto* view = new QWidget(parent);
    view->setGeometry(frame);
    Look::setFill(view, Qt::white);
    return view;
}

QWidget* divider(QWidget* parent, const QRect& frame)
{
    auto* line = new QWidget(parent);
    line->setGeometry(frame);
    Look::setFill(line, Look::fieldLine);
    return line;
}

QLabel* whiteLabel(QWidget* parent, const QString& name, const QString& text, const QRect& frame, Qt::Alignment align)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(frame);
    label->setAlignment(align | Qt::AlignVCenter);
    Look::setTextLook(label, {.text = Qt::white, .background = Qt::transparent, .pixelSize = 12});
    // The captions are children of the button and lie over it; letting mouse events through makes
    // the button itself the target of a tap on its text.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
}

PhoneCodeFormController::PhoneCodeFormController(QWidget* parent) : BaseViewController(parent) {}

PhoneCodeFormController::~PhoneCodeFormController() = default;

void PhoneCodeFormController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The title, texts and offsets come from the subclass's virtual hooks, so the form is built
    // here: during the base constructor those calls could not reach the subclass.
    setTitle(screenTitle());
    const int w = DeviceProfile::screenSize().width();
    const Look::Sheet fieldLook{.text = Look::slate,
                                .background = Qt::transparent,
                                .pixelSize = fieldsUseFont15() ? 15 : 0,
                                .borderless = true};
    auto field = [&](QWidget* parent, const QString& name, const QRect& frame, const QString& placeholder) {
        auto* input = new QLineEdit(parent);
        input->setObjectName(name);
        input->setGeometry(frame);
        input->setPlaceholderText(placeholder);
        input->setFrame(false);
        input->setFocusPolicy(Qt::ClickFocus);
        Look::setTextLook(input, fieldLook);
        input->installEventFilter(this);
        // textEdited fires for the user's edits only. Text set from code with setText does not run
        // textChanged, so the code button keeps its state.
        connect(input, &QLineEdit::textEdited, this, [this, input]() { textChanged(input); });
        // Giving up the focus raises FocusOut, so Return leads to the same check as leaving the
        // field.
        connect(input, &QLineEdit::returnPressed, input, [input]() { input->clearFocus(); });
        return input;
    };

    // The height of 101 is a 50 point phone row, the divider at y 50, and a 50 point password row
    // from y 51.
    QWidget* upper = card(this, QRect(0, 64, w, 101));
    auto* prefix = new QLabel(QStringLiteral("+86"), upper);
    prefix->setGeometry(10, 0, 50, 50);
    prefix->setFont(Look::systemFont(17));
    Look::setTextColor(prefix, Look::slate);
    divider(upper, QRect(60, 0, 1, 50));
    divider(upper, QRect(0, 50, w, 1));
    // The fields end 10 points short of the card's right edge, so that they stay on the screen.
    phoneNumberField_ = field(upper, "phoneNumberField", QRect(65, 0, w - 75, 50), QStringLiteral("请输入手机号"));
    phoneNumberField_->setValidator(new AccountInputFilter(AccountInputFilter::digits, 11, phoneNumberField_));
    phoneNumberField_->setInputMethodHints(Qt::ImhDigitsOnly);
    passwordField_ = field(upper, "passwordField", QRect(10, 51, w - 20, 50), passwordPlaceholder());
    passwordField_->setEchoMode(QLineEdit::Password);
    passwordField_->setValidator(new AccountInputFilter(AccountInputFilter::lettersAndDigits, 20, passwordField_));

    QWidget* codeCard = card(this, QRect(0, 185, w, 50));
    confirmPasswordField_ =
        field(codeCard, "confirmPasswordField", QRect(10, 0, w - 120, 50), QStringLiteral("请输入验证码"));
    confirmPasswordField_->setInputMethodHints(Qt::ImhDigitsOnly);
    verificationButton_ = new QPushButton(codeCard);
    verificationButton_->setObjectName("verificationButton");
    verificationButton_->setGeometry(codeCard->width() - 110, 10, 100, 30);
    verificationButton_->setFocusPolicy(Qt::NoFocus);
    firstLabel_ = whiteLabel(verificationButton_, "firstLabel", QStringLiteral("获取验证码"), QRect(0, 0, 100, 30),
                             Qt::AlignHCenter);
    timeLabel_ =
        whiteLabel(verificationButton_, "timeLabel", QStringLiteral("120"), QRect(0, 0, 25, 30), Qt::AlignHCenter);
    // The caption ends with the button, not 25 points past it and the screen's edge.
    backLabel_ = whiteLabel(verificationButton_, "backLabel", QStringLiteral("秒后重新发送"), QRect(25, 0, 75, 30),
                            Qt::AlignLeft);
    timeLabel_->hide();
    backLabel_->hide();
    // Starts disabled, so a tap does nothing until a password edit finds both the phone and the
    // password long enough.
    setCodeButton(false, true);
    connect(verificationButton_, &QPushButton::clicked, this, [this]() { verification(); });

    // QRect::bottom() is top + height - 1, hence the added 1: the card's edge is 185 + 50 = 235.
    // The link then starts at 279, and the submit button at 235 plus the subclass's offset.
    const int cardBottom = codeCard->geometry().bottom() + 1;
    if (hasAgreementLink()) {
        auto* link = new QPushButton(QStringLiteral("点击下一步，即同意《卢米可用户协议》"), this);
        link->setObjectName("agreementLink");
        link->setFocusPolicy(Qt::NoFocus);
        link->setFlat(true);
        QFont font = link->font();
        font.setPixelSize(11);
        link->setFont(font);
        Look::setButtonLook(link,
                            {.text = Look::blue, .background = Qt::transparent, .textAlign = "left", .padding = "0"});
        // 190 points as designed, or what the text needs in this font.
        const int width = std::max(190, link->fontMetrics().horizontalAdvance(link->text()) + 2);
        link->setGeometry(10, cardBottom + 44, width, 16);
        connect(link, &QPushButton::clicked, this, [this]() { agreementTapped(); });
    }
    submitButton_ = new QPushButton(submitTitle(), this);
    submitButton_->setObjectName("submitButton");
    submitButton_->setGeometry(10, cardBottom + submitOffset(), w - 20, 50);
    // Without a focus policy the button leaves the focus in the field being edited, so a tap on it
    // does not set off that field's end-of-editing alert ahead of the submit checks.
    submitButton_->setFocusPolicy(Qt::NoFocus);
    Look::setButtonLook(submitButton_, Look::formButton());
    connect(submitButton_, &QPushButton::clicked, this, [this]() { submit(); });
}

void PhoneCodeFormController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false);
}

void PhoneCodeFormController::mouseReleaseEvent(QMouseEvent* event)
{
    backgroundTapped();
    BaseViewController::mouseReleaseEvent(event);
}

bool PhoneCodeFormController::eventFilter(QObject* watched, QEvent* event)
{
    // The check runs before the field handles its loss of focus; the event then goes on to the
    // base filter, whose answer decides whether the field receives it.
    if (auto* field = qobject_cast<QLineEdit*>(watched); field && event->type() == QEvent::FocusOut)
        textFieldDidEndEditing(field);
    return BaseViewController::eventFilter(watched, event);
}

bool PhoneCodeFormController::codeButtonTakesTouches() const
{
    return !verificationButton_->testAttribute(Qt::WA_TransparentForMouseEvents);
}

// The two flags are independent. The form starts with (false, true), counts down with (false,
// false) and ends the countdown with (true, true). The colour follows enabled alone.
void PhoneCodeFormController::setCodeButton(bool enabled, bool takesTouches)
{
    verificationButton_->setEnabled(enabled);
    verificationButton_->setAttribute(Qt::WA_TransparentForMouseEvents, !takesTouches);
    Look::setButtonLook(verificationButton_, {.background = enabled ? Look::blue : Look::paleGrey, .radius = 4});
}

void PhoneCodeFormController::textChanged(QLineEdit* field)
{
    if (field == phoneNumberField_) {
        // The eleventh digit sends the focus to the password, and the FocusOut this causes runs
        // the phone number check at once.
        if (phoneNumberField_->text().size() == 11)
            passwordField_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (field == confirmPasswordField_)
        return;
    // A password edit may recolour and enable the button even while it counts down; it still
    // takes no touches until the countdown ends.
    const int length = int(passwordField_->text().size());
    // With an 11-digit phone, "abc123" has length 6 and enables the button; deleting one character
    // gives 5 and disables it again.
    const bool ready = length >= 6 && length <= 20 && phoneNumberField_->text().size() == 11;
    setCodeButton(ready, codeButtonTakesTouches());
}

void PhoneCodeFormController::textFieldDidEndEditing(QLineEdit* field)
{
    const QString text = field->text();
    // Leaving a field empty raises no alert here; submitChecksPass reports empty fields.
    if (text.isEmpty())
        return;
    if (field == phoneNumberField_) {
        if (!SharedHelpers::validateMobile(text))
            SharedHelpers::showMessage(QStringLiteral("手机号码错误，请重新检查"));
    } else if (field == passwordField_) {
        // Length is tested before format, the reverse of submitChecksPass, so a short password
        // with a wrong character gets the length message here.
        if (text.size() < 6 || text.size() > 20)
            SharedHelpers::showMessage(QStringLiteral("密码长度不少于6位，最多20位"));
        else if (!SharedHelpers::validatePassword(text))
            SharedHelpers::showMessage(QStringLiteral("密码格式是数字或字母"));
    }
}

void PhoneCodeFormController::verification()
{
    getSmsCodeRequest();
}

void PhoneCodeFormController::getSmsCodeRequest()
{
    if (phoneNumberField_->text().isEmpty())
        return SharedHelpers::showMessage(QStringLiteral("手机号码不能为空"));
    // The countdown does not wait for the server's answer; it runs from the request, whatever the
    // reply.
    getAuthCode();
    // Only this screen cares about the answer: a closed screen hears nothing.
    AccountCommands::requestSmsCode(
        phoneNumberField_->text(), this, [this]() { codeRequestAccepted(); }, CommandFailure::showRefusal);
}

void PhoneCodeFormController::getAuthCode()
{
    // Each request starts the count afresh, while the timer object is created once and reused.
    secondsLeft_ = countdownSeconds;
    if (!countdown_)
        countdown_ = new TimerSource(1000, this);
    // The countdown belongs to this screen: it ends when the screen goes.
    countdown_->start([this]() {
        // The ticks show 119 down to 1; the one after that finds 0, stops the timer and brings
        // back the single caption, now worded as a resend.
        if (secondsLeft_ <= 0) {
            countdown_->cancel();
            firstLabel_->setText(QStringLiteral("重发验证码"));
            firstLabel_->show();
            timeLabel_->hide();
            backLabel_->hide();
            // Enabled without looking at the fields; the next password edit applies the length
            // rule again.
            setCodeButton(true, true);
            return;
        }
        // Repeated on each tick because a password edit in between may have enabled and recoloured
        // the button.
        setCodeButton(false, false);
        // Padded to two digits: 119 stays "119" and 5 becomes "05". The remainder changes nothing,
        // as the count stays below 120.
        timeLabel_->setText(QStringLiteral("%1").arg(secondsLeft_ % 120, 2, 10, QChar('0')));
        timeLabel_->show();
        backLabel_->show();
        firstLabel_->hide();
        secondsLeft_ -= 1;
    });
}

// Empty fields are reported before malformed ones, and only the first problem is shown. With a
// valid phone, the password "abc" and no code, the user hears about the missing code; the short
// password comes up on the next try. An empty problem text means that the checks passed.
bool PhoneCodeFormController::submitChecksPass()
{
    const QString phone = phoneNumberField_->text();
    const QString password = passwordField_->text();
    QString problem;
    if (phone.isEmpty())
        problem = QStringLiteral("手机号码不能为空");
    else if (password.isEmpty())
        problem = QStringLiteral("密码不能为空");
    else if (confirmPasswordField_->text().isEmpty())
        problem = QStringLiteral("验证码不能为空");
    else if (!SharedHelpers::validateMobile(phone))
        problem = QStringLiteral("手机号码错误，请重新检查");
    else if (!SharedHelpers::validatePassword(password))
        problem = QStringLiteral("密码格式是数字或字母");
    else if (password.size() < 6 || password.size() > 20)
        problem = QStringLiteral("密码长度不少于6位，最多20位");
    if (problem.isEmpty())
        return true;
    SharedHelpers::showMessage(problem);
    return false;
}

// Reads the fields as they are and checks nothing, so submitChecksPass has to come first. The
// password leaves the form only as its digest.
PhoneCodeForm PhoneCodeFormController::submitForm() const
{
    return {phoneNumberField_->text(), TextDigests::passwordDigest(passwordField_->text()),
            confirmPasswordField_->text()};
}
