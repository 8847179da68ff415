/*
 * Drives the phone registration and password reset screens as a user would, against a development
 * server, and checks what they show, send and leave behind. The tests build a login flow of their
 * own, tap through to the screen, type into fields found by object name, and then read the screen,
 * the open alerts, the server's record of requests and the signed-in session. Time is moved by
 * hand, so a countdown of about two minutes runs without waiting. Order matters throughout: an
 * open alert must be closed before typing goes on, and a code must be asked for before the server
 * accepts it at submit.
 */
#include "core/accounts/ForgotPasswordViewController.h"
#include "core/accounts/RegisterViewController.h"
#include "core/net/ServerReply.h"
#include "core/session/Session.h"
#include "core/ui/WebPageViewController.h"
#include "people/ProfileEditorViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationBar.h"
#include "tests/accounts/LoginFlow.h"
#include "tests/support/RequestProbe.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"
#include "tools/devserver/world/SampleData.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// The login flow with the registration (or reset) screen pushed from its link.
template <class Screen> Screen* open(LoginFlow& flow)
{
    // The link is chosen at compile time. A type other than RegisterViewController takes the reset
    // link, so a third screen would need a branch of its own here.
    const char* link = std::is_same_v<Screen, RegisterViewController> ? "registerButton" : "forgotPasswordButton";
    if (!flow.driver->tap(link))
        return nullptr;
    // The pushed screen is looked up after the transition has finished, so that the top of the
    // stack is the new screen.
    flow.finishTransitions();
    // Null means that another kind of screen is on top; a link that could not be tapped gives null
    // as well.
    return qobject_cast<Screen*>(flow.top());
}

// Takes the first colour in the button's style sheet: the '#' and the six digits after it, as in
// "#00a0e9". A style that named another colour ahead of the background would change what this
// returns.
QString buttonColour(PhoneCodeFormController* screen)
{
    const QString style = screen->verificationButton()->styleSheet();
    return style.mid(style.indexOf('#'), 7);
}

// The code goes into the field named confirmPasswordField on both screens. Typing adds to what a
// field already holds, so this expects empty fields.
void fill(LoginFlow& flow, const QString& phone, const QString& password, const QString& code)
{
    // A field's end-of-editing check may show an alert, which takes the typing until the user
    // closes it: it is closed before the next field is typed in.
    const QList<QPair<QString, QString>> fields{{"phoneNumberField", phone},
                                                {"passwordField", password},
                                                {"confirmPasswordField", code}};
    for (const auto& [field, text] : fields) {
        flow.type(field, text);
        AlertCenter::shared().dismissAll();
    }
}

// As a user does: the number and password typed, the code asked for (its alert, if any, closed)
// and then typed as it came.
void fillAskingForCode(LoginFlow& flow, PhoneCodeFormController* screen, const QString& phone, const QString& password,
                       const QString& code)
{
    // Counted before the tap, so that the wait below is for the answer to this request and not an
    // earlier one: with none sent so far it waits for the first, with one sent for the second.
    const int asked = flow.h.server().count("smscode");
    // The number and password come first because the code button stays disabled until both are
    // there. The code is left empty for now.
    fill(flow, phone, password, QString());
    QVERIFY(flow.driver->tap(screen->verificationButton()));
    // A failed QVERIFY leaves by a plain return, which is why this helper returns void. It ends
    // the helper, not the test that called it.
    QVERIFY(flow.h.waitForReplies("smscode", asked + 1));
    // Gives the screen time to act on the reply, so that an alert it raises is already open when
    // the next line closes them.
    flow.h.settle();
    AlertCenter::shared().dismissAll();
    flow.type("confirmPasswordField", code);
}

// Builds a login request by hand, so that a test can ask the server whether a number and password
// work without going through a screen. The password travels as its digest, as in the register and
// forgetpassword requests.
QVariantMap loginEnvelope(const QString& phone, const QString& password)
{
    return {{"base", QVariantMap{{"command", "login"}}},
            {"info",
             QVariantMap{{"mobile_code", "+86"},
                         {"mobile_number", phone},
                         {"password", SampleData::passwordDigest(password)}}}};
}

// The command must have reached the server before this is called, since the recorded request is
// read straight away. With several of the same command, the latest counts.
QVariantMap infoOf(TestHarness& h, const QString& command)
{
    return h.server().last(command)->envelope.value("info").toMap();
}
}

// Qt Test runs the private slots as test functions. A slot ending in _data is not a test: it fills
// the table for the slot of the same name, which then runs once per row.
class RegistrationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theFormsLookAsTheirScreensWant()
    {
        LoginFlow flow;
        RegisterViewController* registration = open<RegisterViewController>(flow);
        QVERIFY(registration);
        QVERIFY(!flow.nav->isNavigationBarHidden());
        QCOMPARE(flow.nav->navigationBar()->titleText(), QString("手机注册"));
        // The expected positions are worked out from a window 375 wide. The field starts at 65 and
        // is 300 wide, so it ends at 365 and leaves a margin of 10; the code button, from 265 and
        // 100 wide, ends at the same edge.
        QCOMPARE(registration->phoneNumberField()->geometry(), QRect(65, 0, 375 - 75, 50));
        QCOMPARE(registration->passwordField()->placeholderText(), QString("请输入密码(6-20位数字或英文)"));
        QCOMPARE(registration->verificationButton()->geometry(), QRect(375 - 110, 10, 100, 30));
        // The top is 305 here and 285 on the reset screen, which shows no agreement line and so
        // has its button 20 higher.
        QCOMPARE(registration->submitButton()->geometry(), QRect(10, 235 + 70, 355, 50));
        QCOMPARE(registration->submitButton()->text(), QString("下一步"));
        QCOMPARE(flow.driver->text("agreementLink"), QString("点击下一步，即同意《卢米可用户协议》"));
        // Both fields are still empty, so no code can be asked for yet.
        QVERIFY(!registration->verificationButton()->isEnabled());
        QCOMPARE(registration->firstLabel()->text(), QString("获取验证码"));
        TestHarness::grab(flow.window.get(), "registration-375x667");

        QVERIFY(flow.driver->tap("agreementLink"));
        flow.finishTransitions();
        QCOMPARE(qobject_cast<WebPageViewController*>(flow.top())->serviceUrlStr(),
                 flow.h.server().url("/protocol/xieyi.html"));
        // Two steps back: from the agreement page to the form, then from the form to the login
        // screen. The transition has to finish in between, or the second tap could meet the page
        // that is still leaving.
        QVERIFY(flow.driver->tap("backControl"));
        flow.finishTransitions();
        QVERIFY(flow.driver->tap("backControl"));
        flow.finishTransitions();
        QCOMPARE(flow.top(), flow.login.data());
        // The login screen hides the bar that the form shows, so going back has to restore that
        // state too.
        QVERIFY(flow.nav->isNavigationBarHidden());

        ForgotPasswordViewController* reset = open<ForgotPasswordViewController>(flow);
        QVERIFY(reset);
        QCOMPARE(flow.nav->navigationBar()->titleText(), QString("忘记密码"));
        QCOMPARE(reset->passwordField()->placeholderText(), QString("请输入新密码(6-20位数字或英文)"));
        QCOMPARE(reset->submitButton()->geometry(), QRect(10, 235 + 50, 355, 50));
        QCOMPARE(reset->submitButton()->text(), QString("完成"));
        // The reset screen may lack the link or merely hide it; either passes.
        QVERIFY(!flow.driver->find("agreementLink") || !ScreenDriver::isShown(flow.driver->find("agreementLink")));
        TestHarness::grab(flow.window.get(), "password-reset-375x667");
    }

    // Walks the password across the six-character limit in both directions, since the button has
    // to follow each edit and not just the first time the form is complete.
    void theCodeButtonWaitsForANumberAndAPassword()
    {
        LoginFlow flow;
        RegisterViewController* screen = open<RegisterViewController>(flow);
        flow.type("phoneNumberField", "13800138000");
        // The full eleven-digit number moves the focus on to the password without a tap.
        QVERIFY(screen->passwordField()->hasFocus());
        flow.type("passwordField", "abc12");
        QVERIFY(!screen->verificationButton()->isEnabled());
        // The text is added to the five characters already there, giving "abc123", the shortest
        // password that enables the button.
        flow.type("passwordField", "3");
        QVERIFY(screen->verificationButton()->isEnabled());
        QCOMPARE(buttonColour(screen), QString("#00a0e9"));
        QTest::keyClick(screen->passwordField(), Qt::Key_Backspace);
        QVERIFY(!screen->verificationButton()->isEnabled());
        QCOMPARE(buttonColour(screen), QString("#e1e1e1"));

        // A 21st character and anything but letters and digits are refused.
        flow.type("passwordField", "_ 3defghijklmnopq");
        // The field held "abc12" after the backspace. The underscore and the space are dropped and
        // the other 15 characters kept, which makes exactly 20.
        QCOMPARE(screen->passwordField()->text(), QString("abc123defghijklmnopq"));
        flow.type("passwordField", "r");
        QCOMPARE(screen->passwordField()->text().size(), 20);
    }

    // Follows one countdown from the tap to the resend offer. It starts at 119 and drops by one a
    // second, so the offer comes 119 seconds after the tap.
    void theCodeRequestCountsDownAndOffersAResend()
    {
        LoginFlow flow;
        RegisterViewController* screen = open<RegisterViewController>(flow);
        flow.type("phoneNumberField", "13800138000");
        flow.type("passwordField", "abc123");
        QVERIFY(flow.driver->tap(screen->verificationButton()));
        // Lets work that is already due run without moving the clock, so the label still shows its
        // first value.
        flow.h.advance(0);
        QCOMPARE(screen->timeLabel()->text(), QString("119"));
        QVERIFY(screen->timeLabel()->isVisible());
        QCOMPARE(screen->backLabel()->text(), QString("秒后重新发送"));
        QVERIFY(screen->backLabel()->isVisible());
        QVERIFY(!screen->firstLabel()->isVisible());
        QVERIFY(!screen->verificationButton()->isEnabled());
        QVERIFY(!screen->codeButtonTakesTouches());
        // The answer must be back before the clock runs on: 30 s later an unanswered request
        // times out with the network alert.
        QVERIFY(flow.h.waitForReplies("smscode"));
        // The whole map is compared, so the request must carry the prefix and the number and
        // nothing else, in particular no password.
        QCOMPARE(infoOf(flow.h, "smscode"), (QVariantMap{{"mobile_code", "+86"}, {"mobile_number", "13800138000"}}));
        // Registration says nothing when the code has been sent; the reset screen confirms it with
        // an alert.
        QVERIFY(flow.alerts().isEmpty());

        // A password edit may colour the button; it still takes no touches while counting.
        flow.type("passwordField", "4");
        // Being enabled and taking touches are separate states. The edit to "abc1234" enables the
        // button again, but the countdown still blocks touches.
        QVERIFY(screen->verificationButton()->isEnabled());
        // The tap may be refused outright or have no effect. What counts is that no second request
        // goes out.
        QVERIFY(!flow.driver->tap(screen->verificationButton()) || flow.h.server().count("smscode") == 1);
        flow.h.advance(1000);
        QCOMPARE(screen->timeLabel()->text(), QString("118"));
        // The next tick disables the button again, which undoes what the password edit did.
        QVERIFY(!screen->verificationButton()->isEnabled());
        // 118 less 108 is 10, the last value with two digits of its own. Below that the label is
        // padded with a zero, as in "09", down to "01".
        flow.h.advance(108 * 1000);
        QCOMPARE(screen->timeLabel()->text(), QString("10"));
        flow.h.advance(1000);
        QCOMPARE(screen->timeLabel()->text(), QString("09"));
        flow.h.advance(8 * 1000);
        QCOMPARE(screen->timeLabel()->text(), QString("01"));
        TestHarness::grab(flow.window.get(), "registration-countdown");
        flow.h.advance(1000);
        // After "01" the countdown does not show "00": the label turns into the resend offer, and
        // the button takes touches again.
        QCOMPARE(screen->firstLabel()->text(), QString("重发验证码"));
        QVERIFY(screen->firstLabel()->isVisible());
        QVERIFY(!screen->timeLabel()->isVisible());
        QVERIFY(screen->verificationButton()->isEnabled());
        QVERIFY(screen->codeButtonTakesTouches());
        QCOMPARE(buttonColour(screen), QString("#00a0e9"));

        // Resend with the number gone: the button answers, the request needs a number.
        screen->phoneNumberField()->clear();
        QVERIFY(flow.driver->tap(screen->verificationButton()));
        flow.h.settle();
        QCOMPARE(flow.alerts(), QStringList{"手机号码不能为空"});
    }

    void aRefusedCodeRequestKeepsCountingAndAClosedScreenStops()
    {
        LoginFlow flow;
        // The answer is replaced before the screen opens, so the first code request already meets
        // the refusal.
        flow.h.server().overrideCommand("smscode", [](const QVariantMap&) { return CommandReply::fail("发送太频繁"); });
        RegisterViewController* screen = open<RegisterViewController>(flow);
        flow.type("phoneNumberField", "13800138000");
        flow.type("passwordField", "abc123");
        QVERIFY(flow.driver->tap(screen->verificationButton()));
        QVERIFY(flow.waitUntil([] { return !LoginFlow::alerts().isEmpty(); }));
        QCOMPARE(flow.alerts(), QStringList{"发送太频繁"});
        // The refusal does not stop the clock: a second later the remaining time is still on show.
        flow.h.advance(1000);
        QVERIFY(screen->timeLabel()->isVisible());
        // A QPointer turns null when its object is destroyed, so it can be checked after the
        // screen may be gone, where the plain pointer could not.
        QPointer<RegisterViewController> gone(screen);
        QVERIFY(AlertCenter::shared().pressTitle("确定"));
        QVERIFY(flow.driver->tap("backControl"));
        flow.finishTransitions();
        // Objects released with deleteLater go when their deferred delete event is delivered.
        // Sending those events here makes the deletion happen before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gone);
        // Well beyond the 119 seconds of the countdown and the 30 seconds of the request timeout,
        // so a timer that outlived the screen would have fired by now.
        flow.h.advance(200 * 1000);
        QVERIFY(flow.alerts().isEmpty());
    }

    // The first three rows fix the order of the empty checks: number, password, code. With all
    // three empty, only the number is reported. The last two rows fill every field and break one
    // rule each.
    void submitChecksComeInTheirOrder_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("alert");
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << "手机号码不能为空";
        QTest::newRow("no password") << "13800138000"
                                     << ""
                                     << ""
                                     << "密码不能为空";
        QTest::newRow("no code") << "13800138000"
                                 << "abc123"
                                 << ""
                                 << "验证码不能为空";
        // Eleven digits, so the length is right; it is the start, 128, that is refused.
        QTest::newRow("no mobile") << "12800138000"
                                   << "abc123"
                                   << "123456"
                                   << "手机号码错误，请重新检查";
        // One character short of the minimum of six.
        QTest::newRow("five characters") << "13800138000"
                                         << "abc12"
                                         << "123456"
                                         << "密码长度不少于6位，最多20位";
    }
    void submitChecksComeInTheirOrder()
    {
        QFETCH(QString, phone);
        QFETCH(QString, password);
        QFETCH(QString, code);
        QFETCH(QString, alert);
        // The two screens share these checks, so each row runs on both, with a new flow each time
        // to start from empty fields.
        for (bool reset : {false, true}) {
            LoginFlow flow;
            // The cast gives both arms of the conditional a common type; the two screen pointers
            // do not convert to each other.
            PhoneCodeFormController* screen = reset
                ? static_cast<PhoneCodeFormController*>(open<ForgotPasswordViewController>(flow))
                : open<RegisterViewController>(flow);
            // Leaving a field can raise the same alert that submit does. The helper closes those,
            // so the one alert found below comes from the submit button.
            fill(flow, phone, password, code);
            QVERIFY(flow.driver->tap(screen->submitButton()));
            flow.h.settle();
            QCOMPARE(flow.alerts(), QStringList{alert});
            // A failed check must stop the form before its request goes out, and the command to
            // look for differs by screen.
            QVERIFY(flow.nothingSent(reset ? "forgetpassword" : "register"));
        }
    }

    // The number and password are checked when their field loses the focus, without waiting for
    // submit.
    void leavingAFieldChecksIt()
    {
        LoginFlow flow;
        RegisterViewController* screen = open<RegisterViewController>(flow);
        // Ten digits, one short, so the focus does not move on by itself and the tap below is what
        // leaves the field.
        flow.type("phoneNumberField", "1280013800");
        QVERIFY(flow.driver->tap(screen->passwordField()));
        QCOMPARE(flow.alerts(), QStringList{"手机号码错误，请重新检查"});
        QVERIFY(AlertCenter::shared().pressTitle("确定"));
        flow.type("passwordField", "ab");
        QVERIFY(flow.driver->tap(screen->confirmPasswordField()));
        QCOMPARE(flow.alerts(), QStringList{"密码长度不少于6位，最多20位"});
        AlertCenter::shared().dismissAll();
        // A tap on the background lets only the phone field go.
        QVERIFY(flow.driver->tap(screen->phoneNumberField()));
        QVERIFY(flow.driver->tapAt(QPoint(300, 450)));
        flow.h.settle();
        QCOMPARE(flow.alerts(), QStringList{"手机号码错误，请重新检查"});
        QVERIFY(AlertCenter::shared().pressTitle("确定"));
        QVERIFY(flow.driver->tap(screen->confirmPasswordField()));
        QVERIFY(flow.driver->tapAt(QPoint(300, 450)));
        // The code field keeps the focus after the same background tap that took it from the
        // number field.
        QVERIFY(screen->confirmPasswordField()->hasFocus());
    }

    // Follows a registration from the form to the profile screen, then checks the request, the
    // stored session and the account on the server.
    void aRegistrationSignsInAndGoesOnToTheProfile()
    {
        LoginFlow flow;
        RegisterViewController* screen = open<RegisterViewController>(flow);
        fillAskingForCode(flow, screen, "13700137000", "runner99", "123456");
        QVERIFY(flow.driver->tap(screen->submitButton()));
        QVERIFY(flow.waitUntil([&] { return qobject_cast<ProfileEditorViewController*>(flow.top()); }));
        const QVariantMap info = infoOf(flow.h, "register");
        QCOMPARE(info,
                 (QVariantMap{{"mobile_code", "+86"},
                              {"mobile_number", "13700137000"},
                              {"password", SampleData::passwordDigest("runner99")},
                              {"verify_number", "123456"}}));
        // Nobody is signed in yet, so the request must go out without a session token.
        QVERIFY(!flow.h.server().last("register")->envelope.value("base").toMap().contains("lumeko_token"));
        QVERIFY(Session::isSignedIn());
        // The number is remembered under this exact key. Keys are case-sensitive, so the spelling
        // is part of it.
        QCOMPARE(UserDefaults::shared().stringForKey("phoneNUmber"), QString("13700137000"));
        auto* completion = qobject_cast<ProfileEditorViewController*>(flow.top());
        // The editor opens in its mode for completing a profile, with the name still empty for the
        // new user to fill in.
        QVERIFY(completion->completesProfile());
        QCOMPARE(completion->model()->user_name.text(), QString());
        QCOMPARE(NotificationCenter::shared().postCount("AfterLoginRefreshFocus"), 0);

        // The new account signs in by phone from now on.
        QCOMPARE(ServerReply::statusText(RequestProbe::run(flow.h, loginEnvelope("13700137000", "runner99")).reply),
                 QString("0"));
    }

    // The reply belongs to the account and not to the screen: the session must be stored even when
    // the screen that asked is no longer there.
    void aRegistrationReplyAfterTheScreenWentBackStillSignsIn()
    {
        LoginFlow flow;
        // Set before submit, so that the answer stays at the server until the test has gone back
        // to the login screen.
        flow.h.server().holdNextAnswer("register");
        RegisterViewController* screen = open<RegisterViewController>(flow);
        fillAskingForCode(flow, screen, "13700137000", "runner99", "123456");
        QVERIFY(flow.driver->tap(screen->submitButton()));
        QVERIFY(flow.driver->tap("backControl"));
        flow.finishTransitions();
        // QCOMPARE wants both sides to have the same type, hence the cast to the base class.
        QCOMPARE(flow.top(), static_cast<ViewController*>(flow.login.data()));
        flow.h.server().releaseHeld("register");
        QVERIFY(flow.waitUntil([] { return Session::isSignedIn(); }));
        QCOMPARE(UserDefaults::shared().stringForKey("phoneNUmber"), QString("13700137000"));
        // Nothing is pushed over the login screen for a registration screen that is gone.
        flow.h.settle();
        QCOMPARE(flow.top(), static_cast<ViewController*>(flow.login.data()));
        QVERIFY(LoginFlow::alerts().isEmpty());
    }

    // The asked column tells whether a code was requested first. The code 123456 is right only
    // after such a request: the rows that skip it get the wrong-code text for the same digits.
    void refusalsShowTheServerTextAndStay_data()
    {
        QTest::addColumn<bool>("reset");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<bool>("asked");
        QTest::newRow("registration, wrong code") << false << "13700137001"
                                                  << "654321"
                                                  << "验证码错误" << true;
        QTest::newRow("registration, code never asked for") << false << "13700137001"
                                                            << "123456"
                                                            << "验证码错误" << false;
        QTest::newRow("reset, code never asked for") << true << "13800138000"
                                                     << "123456"
                                                     << "验证码错误" << false;
        // The code is the right one here, so the refusal is about the number, which already has an
        // account. The reset row below is the reverse case, a number without one.
        QTest::newRow("registration, taken number") << false << "13800138000"
                                                    << "123456"
                                                    << "该手机号已注册" << true;
        QTest::newRow("reset, unknown number") << true << "13600136000"
                                               << "123456"
                                               << "该手机号尚未注册" << true;
        QTest::newRow("reset, wrong code") << true << "13800138000"
                                           << "111111"
                                           << "验证码错误" << true;
    }
    void refusalsShowTheServerTextAndStay()
    {
        QFETCH(bool, reset);
        QFETCH(QString, phone);
        QFETCH(QString, code);
        QFETCH(QString, alert);
        QFETCH(bool, asked);
        LoginFlow flow;
        PhoneCodeFormController* screen = reset
            ? static_cast<PhoneCodeFormController*>(open<ForgotPasswordViewController>(flow))
            : open<RegisterViewController>(flow);
        // Without the request the code is typed along with the other fields, and the server has no
        // code to match it with.
        if (asked)
            fillAskingForCode(flow, screen, phone, "runner99", code);
        else
            fill(flow, phone, "runner99", code);
        QVERIFY(flow.driver->tap(screen->submitButton()));
        QVERIFY(flow.waitUntil([] { return !LoginFlow::alerts().isEmpty(); }));
        QCOMPARE(flow.alerts(), QStringList{alert});
        QVERIFY(!Session::isSignedIn());
        QCOMPARE(flow.top(), screen);
        // The typed code stays in the field, so the user can correct it instead of starting over.
        QCOMPARE(screen->confirmPasswordField()->text(), code);
    }

    // Unlike a registration, which goes on to the profile, a reset signs in and closes the whole
    // login flow.
    void aPasswordResetSignsInAndClosesTheFlow()
    {
        LoginFlow flow;
        ForgotPasswordViewController* screen = open<ForgotPasswordViewController>(flow);
        flow.type("phoneNumberField", "13900139000");
        flow.type("passwordField", "newpass1");
        QVERIFY(flow.driver->tap(screen->verificationButton()));
        QVERIFY(flow.waitUntil([] { return !LoginFlow::alerts().isEmpty(); }));
        // The confirmation must be closed before the code is typed, because an open alert takes
        // the typing.
        QCOMPARE(flow.alerts(), QStringList{"验证码发送成功"});
        AlertCenter::shared().dismissAll();
        flow.type("confirmPasswordField", "123456");
        QVERIFY(flow.driver->tap(screen->submitButton()));
        QVERIFY(flow.waitUntil([] { return Session::isSignedIn(); }));
        QCOMPARE(infoOf(flow.h, "forgetpassword"),
                 (QVariantMap{{"mobile_code", "+86"},
                              {"mobile_number", "13900139000"},
                              {"password", SampleData::passwordDigest("newpass1")},
                              {"verify_number", "123456"}}));
        // The session must belong to the existing account with this number, not to a new one.
        QCOMPARE(Session::shared().sessionModel().user_id.text(), QString("10002"));
        QCOMPARE(NotificationCenter::shared().postCount("present"), 1);
        QCOMPARE(NotificationCenter::shared().postCount("AfterLoginRefreshFocus"), 0);
        QVERIFY(flow.flowClosed());

        // The new password is the one that works now.
        QCOMPARE(ServerReply::errtext(RequestProbe::run(flow.h, loginEnvelope("13900139000", "star888")).reply),
                 QString("密码错误"));
        QCOMPARE(ServerReply::statusText(RequestProbe::run(flow.h, loginEnvelope("13900139000", "newpass1")).reply),
                 QString("0"));
    }
};

// The generated moc file is included below because the class with Q_OBJECT is defined in this
// source file and not in a header.
LUMEKO_TEST(RegistrationTest)
#include "RegistrationTest.moc"
