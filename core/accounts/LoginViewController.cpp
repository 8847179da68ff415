/*
 * Signs a user in by phone number and password or through one of three social accounts.
 * viewDidLoad wires the controls and layoutOutlets places them by arithmetic on the screen size.
 * Both ways in hand the granted session to Session; then the screen posts loggedInNotification and
 * dismisses itself, except that a new social account goes on to profile completion. A flag in user
 * defaults marks a social sign-in, so the spinner stopped when the app goes inactive can start
 * again on its return. Screens pushed from here close the whole flow by posting
 * closeFlowNotification.
 */
#include "core/accounts/LoginViewController.h"

#include "core/accounts/AccountInputFilter.h"
#include "core/accounts/AccountRoutes.h"
#include "core/accounts/ForgotPasswordViewController.h"
#include "core/accounts/LoginIndicatorView.h"
#include "core/accounts/LoginKeyboardLift.h"
#include "core/accounts/RegisterViewController.h"
#include "core/accounts/SocialIconRow.h"
#include "core/net/AccountCommands.h"
#include "core/session/Session.h"
#include "core/session/TextDigests.h"
#include "core/shell/Router.h"
#include "core/ui/LargeTouchButton.h"
#include "core/ui/Look.h"
#include "core/ui/WebPageViewController.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AppLifecycle.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "ui_LoginViewController.h"

#include <QMouseEvent>
#include <QPushButton>

namespace {
// Set when a social icon is tapped and cleared when the screen disappears; checkIndicatorStatus
// reads it when the app comes back.
const QString clickThirdLoginKey = QStringLiteral("clickThirdLogin");
const QString pageName = QStringLiteral("Login");
constexpr int logoRowHeight = 30;
// Where the close button sits while no keyboard lifts the form.
constexpr int closeButtonTop = 32;

// `provider` is the integer value of a Provider and must be 0 to 2. The table follows the order of
// that enum, so the two change together.
SocialClient::Platform platformOf(int provider)
{
    static const SocialClient::Platform platforms[] = {SocialClient::WechatSession, SocialClient::QQ,
                                                       SocialClient::Sina};
    return platforms[provider];
}
}

LoginViewController::LoginViewController(QWidget* parent) : BaseViewController(parent)
{
    ui_ = std::make_unique<Ui::LoginViewController>();
    ui_->setupUi(this);
    Look::setTextLook(ui_->phoneCaption, {.text = Look::ink, .pixelSize = 15});
    Look::setTextLook(ui_->passwordCaption, {.text = Look::ink, .pixelSize = 15});
}

// Defined here, where the generated header makes Ui::LoginViewController complete, as deleting ui_
// requires.
LoginViewController::~LoginViewController() = default;

// The login screen is wrapped in its own navigation controller, so that the password, registration
// and agreement screens can be pushed on it. Without a presenter the current window presents it;
// with no window either, the controller is deleted and the result is false.
bool LoginViewController::presentFrom(ViewController* presenter, bool animated, int status)
{
    auto* login = new LoginViewController;
    login->setStatus(status);
    auto* nav = new NavigationController(login);
    if (presenter)
        return presenter->presentViewController(nav, animated);
    Window* window = Window::current();
    if (!window) {
        delete nav;
        return false;
    }
    return window->presentViewController(nav, animated);
}

LargeTouchButton* LoginViewController::shutDownBtn() const
{
    return ui_->shutDownBtn;
}

QLineEdit* LoginViewController::phoneField() const
{
    return ui_->phoneField;
}

QLineEdit* LoginViewController::password() const
{
    return ui_->password;
}

QWidget* LoginViewController::logoBackView() const
{
    return ui_->logoBackView;
}

QLabel* LoginViewController::thirdLoginLabel() const
{
    return ui_->thirdLoginLabel;
}

QWidget* LoginViewController::firstView() const
{
    return ui_->firstView;
}

QWidget* LoginViewController::secondView() const
{
    return ui_->secondView;
}

bool LoginViewController::isIndicatorAnimating() const
{
    // Null until viewDidAppear makes the spinner, which reads as not animating. The cast holds
    // because only a LoginIndicatorView is ever stored there.
    auto* box = static_cast<LoginIndicatorView*>(indicatorView_.data());
    return box && box->isAnimating();
}

// The button's top is fixed per screen size and does not follow the fields, so it must stay below
// the links that layoutOutlets places. On 320x480 the links end at 50 + 110 + 50 + 52 + 20 = 282
// and the button starts at 318.
int LoginViewController::loginButtonY()
{
    if (DeviceProfile::is(320, 480))
        return 318;
    if (DeviceProfile::is(320, 568))
        return 362;
    return 377;
}

// The order counts: loginButton_ and the three layout constants must be set before layoutOutlets
// uses them, and placeSocialIcons must follow the setting of the two lines' visibility.
void LoginViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The bar is hidden here; no back control either.
    if (QWidget* back = navigationItem()->leftView())
        back->hide();
    navigationItem()->setLeftView(nullptr);
    setBackgroundColor(Qt::white);

    weixinLogin_ = SocialIconRow::makeIcon(ui_->logoBackView, "1.5vweixin.svg", 80, "weixinLogin",
                                           [this]() { tapWeixinAction(); });
    qqLogin_ = SocialIconRow::makeIcon(ui_->logoBackView, "1.5vqq.svg", 0, "qqLogin", [this]() { tapQqAction(); });
    weiboLogin_ =
        SocialIconRow::makeIcon(ui_->logoBackView, "1.5vweibo.svg", 160, "weiboLogin", [this]() { tapWeiboAction(); });

    ui_->shutDownBtn->setIcon(ImageAssets::svg("1.5vguanbida.svg"));
    ui_->shutDownBtn->setIconSize(QSize(22, 22));
    Look::setTransparentButton(ui_->shutDownBtn);
    ui_->logoImage->setPixmap(ImageAssets::named("login_logo"));
    for (QLineEdit* field : {ui_->phoneField, ui_->password})
        Look::setTextLook(field, {.text = Look::slate, .background = Qt::transparent, .pixelSize = 15});
    // The limit of 11 digits goes with the textEdited handler below, which moves on to the
    // password at exactly 11.
    ui_->phoneField->setValidator(new AccountInputFilter(AccountInputFilter::digits, 11, ui_->phoneField));
    ui_->phoneField->setInputMethodHints(Qt::ImhDigitsOnly);
    for (QWidget* line : {ui_->separatorOne, ui_->separatorTwo, ui_->firstView, ui_->secondView})
        Look::setFill(line, Look::hairline);
    Look::Sheet link{.text = Look::actionBlue, .background = Qt::transparent, .pixelSize = 13, .textAlign = "left"};
    Look::setButtonLook(ui_->forgotPasswordButton, link);
    // The same look serves both links; only the alignment differs, so that their outer edges line
    // up with the ends of the separators.
    link.textAlign = QStringLiteral("right");
    Look::setButtonLook(ui_->registerButton, link);
    ui_->thirdLoginLabel->setFont(Look::systemFont(13));
    Look::setTextColor(ui_->thirdLoginLabel, Look::slate);
    ui_->agreementButton->setIcon(ImageAssets::svg("1.6vyonghuxieyi.svg"));
    ui_->agreementButton->setIconSize(QSize(12, 12));
    Look::setButtonLook(ui_->agreementButton, {.text = Look::slate, .background = Qt::transparent, .pixelSize = 11});

    logoHeight_.constant = DeviceProfile::is(320, 480) ? 50 : 80;
    loginButton_ = new QPushButton(QStringLiteral("登录"), this);
    loginButton_->setObjectName("loginButton");
    // Without focus of its own, the button leaves the field focused when pressed, so the
    // end-of-editing message does not come on top of loginTapped's own.
    loginButton_->setFocusPolicy(Qt::NoFocus);
    loginButton_->setCursor(Qt::PointingHandCursor);
    Look::setButtonLook(loginButton_, Look::formButton());

    connect(ui_->shutDownBtn, &QPushButton::clicked, this, [this]() { shutBtn(); });
    connect(loginButton_, &QPushButton::clicked, this, [this]() { loginTapped(); });
    connect(ui_->forgotPasswordButton, &QPushButton::clicked, this, [this]() { forgotPasswordTapped(); });
    connect(ui_->registerButton, &QPushButton::clicked, this, [this]() { registerTapped(); });
    connect(ui_->agreementButton, &QPushButton::clicked, this, [this]() { agreementTapped(); });
    // The lift is a child of this screen and the context of both connections, so they end when it
    // is destroyed.
    auto* lift = new LoginKeyboardLift(this, ui_->shutDownBtn, closeButtonTop);
    connect(&KeyboardService::shared(), &KeyboardService::willShow, lift, [lift]() { lift->keyboardWillShow(); });
    connect(&KeyboardService::shared(), &KeyboardService::willHide, lift, [lift]() { lift->keyboardWillHide(); });
    // textEdited reports the user's typing, not setText, so filling in the stored number below
    // does not move the focus.
    connect(ui_->phoneField, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.size() == 11)
            ui_->password->setFocus(Qt::OtherFocusReason);
    });
    for (QLineEdit* field : {ui_->phoneField, ui_->password}) {
        // A field gets the keyboard when the user taps it, never by itself when a window opens.
        field->setFocusPolicy(Qt::ClickFocus);
        // The filter sees the focus events that keep isEdit_ and start the end-of-editing checks.
        field->installEventFilter(this);
        // Return only ends editing; the focus lost this way runs the field's checks, and the login
        // itself still needs the button.
        connect(field, &QLineEdit::returnPressed, field, [field]() { field->clearFocus(); });
    }

    const bool small = DeviceProfile::is(320, 480);
    const int y = loginButtonY();
    ui_->firstView->setVisible(!small);
    ui_->secondView->setVisible(!small);
    // The distance grows with the button's top. For a top of 362 it is 362 - 325 + 55 = 92; on the
    // small screen, 318 - 296 + 55 = 77.
    heightFir_.constant = small ? y - 296 + 55 : y - 325 + 55;
    heightTwo_.constant = heightFir_.constant;
    placeSocialIcons();
    if (const QString phone = Session::shared().userPhoneNumber(); !phone.isEmpty())
        ui_->phoneField->setText(phone);
    layoutOutlets();
    // A child added to a parent that is already visible stays hidden until it is shown.
    loginButton_->show();

    // The spinner stops while the app is inactive and comes back only if a social sign-in was
    // started.
    connect(&AppLifecycle::shared(), &AppLifecycle::willResignActive, this, [this]() { stopIndicator(); });
    connect(&AppLifecycle::shared(), &AppLifecycle::willEnterForeground, this, [this]() { checkIndicatorStatus(); });
}

void LoginViewController::placeSocialIcons()
{
    // When the row returns false, the caption and its two lines go as well. This overrides the
    // visibility viewDidLoad gave the lines just before.
    if (SocialIconRow::place(weixinLogin_, qqLogin_, weiboLogin_))
        return;
    ui_->firstView->hide();
    ui_->secondView->hide();
    ui_->thirdLoginLabel->hide();
}

void LoginViewController::layoutOutlets()
{
    // The layout file's constraints, resolved for this screen: the logo hangs logoHeight below
    // the top, the fields follow it, and the social caption and icons sit heightFir and
    // heightTwo below the login button.
    const QSize screen = DeviceProfile::screenSize();
    const int w = screen.width();
    const int logoTop = int(logoHeight_.constant);
    ui_->logoImage->setGeometry((w - 72) / 2, logoTop, 72, 72);
    // The logo is 72 high, which leaves 38 points between it and the phone field.
    const int phoneTop = logoTop + 110;
    const int passwordTop = phoneTop + 50;
    ui_->phoneCaption->setGeometry(40, phoneTop, 60, 40);
    ui_->phoneField->setGeometry(100, phoneTop, w - 140, 40);
    ui_->separatorOne->setGeometry(40, phoneTop + 40, w - 80, 1);
    ui_->passwordCaption->setGeometry(40, passwordTop, 60, 40);
    ui_->password->setGeometry(100, passwordTop, w - 140, 40);
    ui_->separatorTwo->setGeometry(40, passwordTop + 40, w - 80, 1);
    ui_->forgotPasswordButton->setGeometry(40, passwordTop + 52, 80, 20);
    ui_->registerButton->setGeometry(w - 120, passwordTop + 52, 80, 20);
    loginButton_->setGeometry(40, loginButtonY(), w - 80, 40);
    // The 55 cancels the one in heightFir. With a button top of 362 and a height of 92, the
    // caption lands at 362 + 40 + 92 - 55 = 439.
    const int captionTop = loginButtonY() + 40 + int(heightFir_.constant) - 55;
    ui_->thirdLoginLabel->setGeometry(w / 2 - 50, captionTop, 100, 20);
    ui_->firstView->setGeometry(40, captionTop + 10, w / 2 - 100, 1);
    ui_->secondView->setGeometry(w / 2 + 60, captionTop + 10, w / 2 - 100, 1);
    // Continuing that example, the icons land at 439 + 92 - 50 = 481 and end at 511, above the
    // agreement link at 568 - 36 = 532.
    ui_->logoBackView->setGeometry((w - 190) / 2, captionTop + int(heightTwo_.constant) - 50, 190, logoRowHeight);
    ui_->agreementButton->setGeometry((w - 190) / 2, screen.height() - 36, 190, 16);
    // This top must equal the one given to LoginKeyboardLift, which returns the button to it when
    // the keyboard hides.
    ui_->shutDownBtn->setGeometry(20, closeButtonTop, 22, 22);
}

void LoginViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // The screen also appears again when a pushed screen is popped, and a spinner left running
    // from before must not cover it.
    stopIndicator();
    Session::shared().setTokenRefreshRetries(0);
    if (NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true);
    // Added once, however often the screen appears; a second observer would dismiss twice for one
    // post. It stays on while another screen covers this one, because the pushed password screen
    // is what posts the notification.
    if (!observesPresent_) {
        observesPresent_ = true;
        NotificationCenter::shared().addObserver(this, LoginViewController::closeFlowNotification,
                                                 [this](const Notification&) { backTapped(); });
    }
    Analytics::shared().beginLogPageView(pageName);
}

void LoginViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    // The navigation controller is shared with the pushed screens, so viewWillDisappear turns the
    // swipe on again for them.
    if (NavigationController* nav = navigationController())
        nav->setSwipeBackEnabled(false);
    // Made on the first appearance only and centred: on a screen 320 wide, (320 - 100) / 2 = 110.
    if (!indicatorView_) {
        auto* box = new LoginIndicatorView(this);
        const QSize screen = DeviceProfile::screenSize();
        box->move((screen.width() - box->width()) / 2, (screen.height() - box->height()) / 2);
        indicatorView_ = box;
    }
}

void LoginViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // Must come before clearFocus, whose focus-out event reaches textFieldDidEndEditing at once;
    // with isEdit_ false that shows no message.
    isEdit_ = false;
    // Not forced: no end-of-editing alert while the screen goes.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    if (NavigationController* nav = navigationController())
        nav->setSwipeBackEnabled(true);
    Analytics::shared().endLogPageView(pageName);
    // The social sign-in no longer concerns this screen, so a later return to the foreground must
    // not start the spinner.
    UserDefaults::shared().setBool(clickThirdLoginKey, false);
    UserDefaults::shared().synchronize();
}

void LoginViewController::mousePressEvent(QMouseEvent* event)
{
    // A tap on the background ends editing, with the end-of-editing checks.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    BaseViewController::mousePressEvent(event);
}

bool LoginViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Only the focus changes of line edits matter here. The event is then passed on, so the field
    // still handles it itself.
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && event->type() == QEvent::FocusIn)
        isEdit_ = true;
    else if (field && event->type() == QEvent::FocusOut)
        textFieldDidEndEditing(field);
    return BaseViewController::eventFilter(watched, event);
}

void LoginViewController::textFieldDidEndEditing(QLineEdit* field)
{
    const QString text = field->text();
    // An empty field is no mistake yet, and isEdit_ is false when the screen itself takes the
    // focus away, as before a push.
    if (text.isEmpty() || !isEdit_)
        return;
    if (field == ui_->phoneField) {
        // This only warns and the text stays as typed, so loginTapped has to check again.
        if (!SharedHelpers::validateMobile(text))
            SharedHelpers::showMessage(QStringLiteral("手机号码错误，请重新检查"));
    } else if (text.size() < 6 || text.size() > 20) {
        SharedHelpers::showMessage(QStringLiteral("密码长度在6-20位"));
    } else if (!SharedHelpers::validatePassword(text)) {
        SharedHelpers::showMessage(QStringLiteral("密码格式是数字或字母"));
    }
}

void LoginViewController::startIndicator()
{
    // Does nothing until viewDidAppear has made the spinner.
    if (auto* box = static_cast<LoginIndicatorView*>(indicatorView_.data()))
        box->start();
}

void LoginViewController::stopIndicator()
{
    if (auto* box = static_cast<LoginIndicatorView*>(indicatorView_.data()))
        box->stop();
}

void LoginViewController::checkIndicatorStatus()
{
    if (UserDefaults::shared().boolForKey(clickThirdLoginKey))
        startIndicator();
}

void LoginViewController::loginTapped()
{
    const QString phone = ui_->phoneField->text();
    const QString password = ui_->password->text();
    // The first check that fails sets the only message: ten digits stop at the length, before
    // validateMobile is asked. The checks are repeated here because those at the end of editing do
    // not hold the user back.
    QString problem;
    if (phone.size() != 11)
        problem = QStringLiteral("手机号码格式不对");
    else if (!SharedHelpers::validateMobile(phone))
        problem = QStringLiteral("手机号码错误，请重新检查");
    else if (password.size() < 6 || password.size() > 20)
        problem = QStringLiteral("密码是6位到20位的数字和字母");
    else if (!SharedHelpers::validatePassword(password))
        problem = QStringLiteral("密码格式是数字或字母");
    if (!problem.isEmpty())
        return SharedHelpers::showMessage(problem);

    Session& session = Session::shared();
    // The request carries this digest in place of the typed password.
    const QString digest = TextDigests::passwordDigest(password);
    // Stored before the reply, so the number is filled in next time even if this login fails.
    session.setUserPhoneNumber(phone);
    // The reply is taken over by the session even when this screen has gone meanwhile.
    QPointer<LoginViewController> self(this);
    // The phone number is captured by value, since the field may no longer exist when the reply
    // comes.
    AccountCommands::login(
        phone, digest, nullptr,
        [self, phone](const SessionModel& granted) {
            Analytics::shared().profileSignIn(phone);
            // The session is in place before the post, so observers already find the user signed
            // in.
            Session::shared().takeOverSession(granted);
            NotificationCenter::shared().post(LoginViewController::loggedInNotification);
            if (self)
                self->dismissViewController(true);
        },
        [self](const CommandFailure& failure) {
            if (self)
                SharedHelpers::showMessage(failure.text);
        });
}

void LoginViewController::tapWeixinAction()
{
    socialLogin(Provider::Weixin);
}

void LoginViewController::tapQqAction()
{
    socialLogin(Provider::QQ);
}

void LoginViewController::tapWeiboAction()
{
    // The social client's console log stays off for Weibo too: it could print the token.
    socialLogin(Provider::Weibo);
}

// Asks the social client for the user's account, then signs in to the server with it. A failure
// code, no stored account or one without a text uid ends the attempt, stopping the spinner without
// a message.
void LoginViewController::socialLogin(Provider provider)
{
    UserDefaults::shared().setBool(clickThirdLoginKey, true);
    startIndicator();
    const SocialClient::Platform platform = platformOf(int(provider));
    SocialClient::shared().getUserInfoWithPlatform(platform, this, [this, provider, platform](int code) {
        // Started again because leaving the app to sign in may have stopped it through
        // willResignActive.
        startIndicator();
        if (code != SocialClient::success)
            return stopIndicator();
        const std::optional<SocialAccount> account = SocialClient::shared().storedAccount(platform);
        if (!account || !account->hasTextUid())
            return stopIndicator();
        Session::shared().setUserInfo(*account);
        sendLoginExtended(provider, *account);
    });
}

// Weixin accounts are identified by their union id, the others by their uid.
void LoginViewController::sendLoginExtended(Provider provider, const SocialAccount& account)
{
    // Indexed like the table in platformOf, so it too must keep the order of Provider.
    static const char* const loginTypes[] = {"3", "2", "4"};
    const bool weixin = provider == Provider::Weixin;
    const SocialLogin login{loginTypes[int(provider)], weixin ? account.unionId : account.uid.toString(), weixin,
                            account.openId, account.unionId};
    // Copied now, as the screen and its field may be gone when the reply arrives.
    const QString phoneText = ui_->phoneField->text();
    QPointer<LoginViewController> self(this);
    AccountCommands::loginWithSocialAccount(
        login, nullptr,
        [self, provider, phoneText](const SocialSignIn& signIn) {
            if (provider == Provider::QQ)
                Analytics::shared().profileSignIn(phoneText, QStringLiteral("QQ"));
            // Done for new and existing accounts alike, and whether or not the screen is still
            // there.
            Session::shared().takeOverSession(signIn.session);
            // Only an existing account is announced and closes the screen here; a new one still
            // has its profile to complete.
            if (signIn.existingAccount) {
                NotificationCenter::shared().post(LoginViewController::loggedInNotification);
                if (self)
                    self->dismissViewController(true);
            } else if (self) {
                self->pushProfileCompletion();
            }
        },
        [self](const CommandFailure& failure) {
            if (!self)
                return;
            SharedHelpers::showMessage(failure.text);
            // On failure the user stays on this screen, so the spinner has to be stopped here.
            self->stopIndicator();
        });
}

void LoginViewController::pushProfileCompletion()
{
    const DisplayProfileModel& profile = Session::shared().displayProfile();
    // The seed is filled from the session's profile, so the session must have been taken over
    // first.
    ProfileCompletionSeed seed{true, profile.userID.text(), profile.userName.text(), profile.iconStr.text(),
                               isComeFromFocus_};
    ViewController* completion = Router::open(AccountRoutes::profileCompletion, seed);
    NavigationController* nav = navigationController();
    // One branch covers both cases: deleting null does nothing, and a screen made without a
    // controller to push it on has to be deleted here.
    if (!completion || !nav) {
        // Signed in all the same; without a completion step the flow just ends.
        delete completion;
        return dismissViewController(true);
    }
    nav->pushViewController(completion, true);
}

void LoginViewController::forgotPasswordTapped()
{
    // Cleared before the push, which takes the focus from the field; a half-typed number then
    // raises no message.
    isEdit_ = false;
    if (NavigationController* nav = navigationController())
        nav->pushViewController(new ForgotPasswordViewController, true);
}

void LoginViewController::registerTapped()
{
    isEdit_ = false;
    auto* registration = new RegisterViewController;
    registration->setIsComeFromFocus(isComeFromFocus_);
    // Without a navigation controller nothing would take the new screen over, so it is deleted.
    if (NavigationController* nav = navigationController())
        nav->pushViewController(registration, true);
    else
        delete registration;
}

void LoginViewController::pushUserAgreement(NavigationController* nav)
{
    // Tested before the page is made, so there is nothing to delete on this way out.
    if (!nav)
        return;
    auto* page = new WebPageViewController;
    page->setTitleStr(QStringLiteral("卢米可用户协议"));
    // The host is read from the configuration at each tap, so an override set meanwhile takes
    // effect.
    page->setServiceUrlStr("http://" + Configuration::value("server/web_host") + "/protocol/xieyi.html");
    nav->pushViewController(page, true);
}

void LoginViewController::agreementTapped()
{
    pushUserAgreement(navigationController());
}

void LoginViewController::shutBtn()
{
    dismissViewController(true);
}

// Answers closeFlowNotification, for example after a password reset on the pushed screen.
void LoginViewController::backTapped()
{
    dismissViewController(true);
}
