/*
 * Checks the login screen from its layout to the session it leaves behind, against a local server.
 * A test builds its own LoginFlow, acts through the driver and then compares widgets, alerts,
 * received requests and stored state. Slots ending in _data supply the rows for the slot of the
 * same name. Replies arrive over a real connection, so tests wait for a condition before they
 * compare, and alerts left from earlier steps are dismissed where they would mix with the expected
 * ones.
 */
#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "core/ui/WebPageViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/KeyboardService.h"
#include "tests/accounts/LoginFlow.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/world/SampleData.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Keeps the recorded order. Some callers read value(0), which gives an empty object for an empty
// list, so a missing entry fails the comparison and doesn't crash.
QList<QJsonObject> entriesOfKind(const QString& kind)
{
    QList<QJsonObject> found;
    for (const QJsonObject& entry : Analytics::entries())
        if (entry["kind"].toString() == kind)
            found.append(entry);
    return found;
}
}

class LoginTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The two larger phones share their vertical values, and only the button's width differs: 375
    // - 80 = 295 against 414 - 80 = 334. The smallest screen is the one that hides both lines.
    void theScreenLooksAsOnEachPhone_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("logo");
        QTest::addColumn<int>("buttonY");
        QTest::addColumn<int>("social");
        QTest::addColumn<bool>("lines");
        QTest::newRow("320x480") << QSize(320, 480) << 50 << 318 << 77 << false;
        QTest::newRow("320x568") << QSize(320, 568) << 80 << 362 << 92 << true;
        QTest::newRow("375x667") << QSize(375, 667) << 80 << 377 << 107 << true;
        QTest::newRow("414x736") << QSize(414, 736) << 80 << 377 << 107 << true;
    }
    void theScreenLooksAsOnEachPhone()
    {
        QFETCH(QSize, screen);
        QFETCH(int, logo);
        QFETCH(int, buttonY);
        QFETCH(int, social);
        QFETCH(bool, lines);
        // The social apps are installed first because the lines depend on them too: without an app
        // the first one is hidden even at 375x667.
        LoginFlow flow(screen, LoginFlow::installSocialApps);
        LoginViewController* login = flow.login;
        QCOMPARE(int(login->logoHeight().constant), logo);
        QCOMPARE(login->loginButton()->geometry(), QRect(40, buttonY, screen.width() - 80, 40));
        QCOMPARE(login->loginButton()->text(), QString("登录"));
        QCOMPARE(int(login->heightFir().constant), social);
        QCOMPARE(int(login->heightTwo().constant), social);
        QCOMPARE(login->firstView()->isVisible(), lines);
        QCOMPARE(login->secondView()->isVisible(), lines);
        QVERIFY(flow.nav->isNavigationBarHidden());
        QVERIFY(!flow.nav->swipeBackEnabled());
        // Every control lies inside the screen, above the agreement link.
        for (QWidget* control :
             {static_cast<QWidget*>(login->logoBackView()), static_cast<QWidget*>(login->thirdLoginLabel())})
            QVERIFY(control->geometry().bottom() < flow.driver->find("agreementButton")->geometry().top());
        QCOMPARE(entriesOfKind("page_begin").value(0)["name"].toString(), QString("Login"));
        TestHarness::grab(flow.window.get(), QString("login-%1x%2").arg(screen.width()).arg(screen.height()));
    }

    // An x of -1 stands for a hidden icon. A single app sits in the middle at 80, three take 0, 80
    // and 160. A pair with WeChat closes up to 15 and 145, with WeChat on the right beside QQ and
    // on the left beside Weibo, while QQ and Weibo keep the outer places 0 and 160.
    void theSocialRowShowsTheInstalledApps_data()
    {
        QTest::addColumn<bool>("wechat");
        QTest::addColumn<bool>("qq");
        QTest::addColumn<bool>("weibo");
        QTest::addColumn<int>("weixinX");
        QTest::addColumn<int>("qqX");
        QTest::addColumn<int>("weiboX");
        QTest::newRow("all three") << true << true << true << 80 << 0 << 160;
        QTest::newRow("WeChat and QQ") << true << true << false << 145 << 15 << -1;
        QTest::newRow("WeChat and Weibo") << true << false << true << 15 << -1 << 145;
        QTest::newRow("WeChat") << true << false << false << 80 << -1 << -1;
        QTest::newRow("QQ and Weibo") << false << true << true << -1 << 0 << 160;
        QTest::newRow("QQ") << false << true << false << -1 << 80 << -1;
        QTest::newRow("Weibo") << false << false << true << -1 << -1 << 80;
        QTest::newRow("none") << false << false << false << -1 << -1 << -1;
    }
    void theSocialRowShowsTheInstalledApps()
    {
        QFETCH(bool, wechat);
        QFETCH(bool, qq);
        QFETCH(bool, weibo);
        QFETCH(int, weixinX);
        QFETCH(int, qqX);
        QFETCH(int, weiboX);
        // The hook runs inside the constructor, before the login screen is presented, so capturing
        // the fetched values by reference is enough.
        LoginFlow flow(QSize(375, 667), [&] {
            SocialClient::shared().setInstalled(SocialClient::WechatSession, wechat);
            SocialClient::shared().setInstalled(SocialClient::QQ, qq);
            SocialClient::shared().setInstalled(SocialClient::Sina, weibo);
        });
        const QList<QPair<QLabel*, int>> icons{{flow.login->weixinLogin(), weixinX},
                                               {flow.login->qqLogin(), qqX},
                                               {flow.login->weiboLogin(), weiboX}};
        for (const auto& [icon, x] : icons) {
            QCOMPARE(icon->isVisible(), x >= 0);
            if (x >= 0)
                QCOMPARE(icon->geometry(), QRect(x, 0, 30, 30));
        }
        const bool any = wechat || qq || weibo;
        QCOMPARE(flow.login->thirdLoginLabel()->isVisible(), any);
        QCOMPARE(flow.login->firstView()->isVisible(), any);
    }

    // The screen is the default 375x667, where the lines show once apps are installed, so their
    // absence here comes from the apps and not from the size.
    void theShippedSettingsShowNoSocialRow()
    {
        LoginFlow flow;
        for (QLabel* icon : {flow.login->weixinLogin(), flow.login->qqLogin(), flow.login->weiboLogin()})
            QVERIFY(!icon->isVisible());
        QVERIFY(!flow.login->thirdLoginLabel()->isVisible());
        QVERIFY(!flow.login->firstView()->isVisible());
    }

    // A row breaks a single rule, so its alert can be traced to that rule: 12800138000 has eleven
    // digits but a refused prefix, and abc_1234 has eight characters, which leaves only the
    // underscore to refuse.
    void phoneLoginChecksComeInTheirOrder_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("alert");
        QTest::newRow("ten digits") << "1380013800"
                                    << "abc123"
                                    << "手机号码格式不对";
        QTest::newRow("no mobile prefix") << "12800138000"
                                          << "abc123"
                                          << "手机号码错误，请重新检查";
        QTest::newRow("five characters") << "13800138000"
                                         << "abc12"
                                         << "密码是6位到20位的数字和字母";
        QTest::newRow("twenty-one characters") << "13800138000"
                                               << "abcdefghij0123456789x"
                                               << "密码是6位到20位的数字和字母";
        QTest::newRow("underscore") << "13800138000"
                                    << "abc_1234"
                                    << "密码格式是数字或字母";
    }
    void phoneLoginChecksComeInTheirOrder()
    {
        QFETCH(QString, phone);
        QFETCH(QString, password);
        QFETCH(QString, alert);
        LoginFlow flow;
        flow.type("phoneField", phone);
        // An eleventh digit moves on to the password and checks the number: its alert takes the
        // typing until it is closed.
        AlertCenter::shared().dismissAll();
        flow.type("password", password);
        QCOMPARE(flow.login->password()->text(), password);
        // Typing may have raised an alert of its own; it is closed so that the list below holds
        // only what the login button raises.
        AlertCenter::shared().dismissAll();
        QVERIFY(flow.driver->tap(flow.login->loginButton()));
        flow.h.settle();
        QCOMPARE(flow.alerts(), QStringList{alert});
        // The checks are local: a refused entry must not reach the server.
        QVERIFY(flow.nothingSent("login"));
        QVERIFY(!Session::isSignedIn());
    }

    void thePhoneFieldTakesElevenDigitsOnly()
    {
        LoginFlow flow;
        // The letter, the space and what follows the eleventh digit are dropped: 138, 0013 and
        // 8000 remain, and 999 goes.
        flow.type("phoneField", "138a0013 8000999");
        QCOMPARE(flow.login->phoneField()->text(), QString("13800138000"));
        // Eleven digits move the typing on to the password.
        QVERIFY(flow.login->password()->hasFocus());
        flow.login->phoneField()->clear();
        flow.login->phoneField()->setFocus();
        // A paste with a letter in it is refused as a whole, not filtered down to 138 as typing
        // would be. The paste of digits after it shows that pasting itself works.
        QApplication::clipboard()->setText("138a");
        QTest::keySequence(flow.login->phoneField(), QKeySequence::Paste);
        QCOMPARE(flow.login->phoneField()->text(), QString());
        QApplication::clipboard()->setText("1380");
        QTest::keySequence(flow.login->phoneField(), QKeySequence::Paste);
        QCOMPARE(flow.login->phoneField()->text(), QString("1380"));
    }

    void leavingAFieldChecksItUnlessALinkWasTapped()
    {
        LoginFlow flow;
        flow.type("password", "abc");
        QVERIFY(flow.driver->tapAt(QPoint(300, 150)));
        flow.h.settle();
        QCOMPARE(flow.alerts(), QStringList{"密码长度在6-20位"});
        AlertCenter::shared().dismissAll();
        // The field holds four characters at most now, still too few, so the missing alert is due
        // to the tapped link.
        flow.type("password", "d");
        QVERIFY(flow.driver->tap("registerButton"));
        flow.finishTransitions();
        QVERIFY(flow.alerts().isEmpty());
        QCOMPARE(flow.top()->objectName(), QString("RegisterViewController"));
    }

    void aPhoneLoginTakesOverTheSessionAndCloses()
    {
        LoginFlow flow;
        flow.type("phoneField", "13800138000");
        flow.type("password", "abc123");
        QVERIFY(flow.driver->tap(flow.login->loginButton()));
        QVERIFY(flow.waitUntil([] { return Session::isSignedIn(); }));

        const ReceivedRequest sent = *flow.h.server().last("login");
        QCOMPARE(sent.envelope.value("base").toMap().value("command").toString(), QString("login"));
        // Nobody is signed in yet, so the request has no token to carry.
        QVERIFY(!sent.envelope.value("base").toMap().contains("lumeko_token"));
        const QVariantMap info = sent.envelope.value("info").toMap();
        QCOMPARE(info.value("mobile_code").toString(), QString("+86"));
        QCOMPARE(info.value("mobile_number").toString(), QString("13800138000"));
        // The first check ties the value to the sample data's digest of abc123; the pattern then
        // pins its form to 32 lowercase hex digits, which the plain password would fail.
        QCOMPARE(info.value("password").toString(), SampleData::passwordDigest("abc123"));
        static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{32}$"));
        QVERIFY(digest.match(info.value("password").toString()).hasMatch());

        Session& session = Session::shared();
        // The token the server issued for this sign-in, and it names the fan.
        QCOMPARE(flow.h.server()
                     .data()
                     .userWhere("lumeko_token", session.sessionModel().lumeko_token.text())
                     ->value("user_id")
                     .toString(),
                 QString("10001"));
        QVERIFY(QFile::exists(AppFilePaths::sessionModel()));
        QCOMPARE(UserDefaults::shared().stringForKey("phoneNUmber"), QString("13800138000"));
        QCOMPARE(NotificationCenter::shared().postCount("AfterLoginRefreshFocus"), 1);
        const auto signIns = entriesOfKind("sign_in");
        QCOMPARE(signIns.size(), 1);
        // Analytics gets the phone number here, not the server's user id 10001.
        QCOMPARE(signIns[0]["user_id"].toString(), QString("13800138000"));
        QVERIFY(flow.flowClosed());
        QVERIFY(!Analytics::entries().isEmpty());
        QCOMPARE(entriesOfKind("page_end").value(0)["name"].toString(), QString("Login"));
    }

    void aRefusedLoginShowsTheServerTextAndLeavesTheSessionAlone()
    {
        LoginFlow flow;
        flow.type("phoneField", "13800138000");
        // Six letters and digits pass the local checks, so this refusal has to come from the
        // server.
        flow.type("password", "abc124");
        QVERIFY(flow.driver->tap(flow.login->loginButton()));
        QVERIFY(flow.waitUntil([] { return !LoginFlow::alerts().isEmpty(); }));
        QCOMPARE(flow.alerts(), QStringList{"密码错误"});
        QVERIFY(!Session::isSignedIn());
        QVERIFY(!QFile::exists(AppFilePaths::sessionModel()));
        QCOMPARE(NotificationCenter::shared().postCount("AfterLoginRefreshFocus"), 0);
        // flowClosed first lets running transitions end, so a flow that was just about to close
        // would be noticed.
        QVERIFY(!flow.flowClosed());
        QCOMPARE(flow.login->password()->text(), QString("abc124"));
    }

    // Converted to a number, false and null would give 0 as well, so these rows hold the check to
    // the type and the exact text; even a trailing space makes the reply a refusal.
    void onlyTheTextOrNumberZeroIsASuccess_data()
    {
        QTest::addColumn<QVariant>("status");
        QTest::addColumn<bool>("success");
        QTest::newRow("text 0") << QVariant("0") << true;
        QTest::newRow("number 0") << QVariant(0.0) << true;
        QTest::newRow("false") << QVariant(false) << false;
        QTest::newRow("text 0 and a space") << QVariant("0 ") << false;
        QTest::newRow("null") << QVariant::fromValue(nullptr) << false;
    }
    void onlyTheTextOrNumberZeroIsASuccess()
    {
        QFETCH(QVariant, status);
        QFETCH(bool, success);
        LoginFlow flow;
        // The reply carries a token and a user id in the refused rows too, so the status alone
        // decides whether the session starts.
        flow.h.server().overrideCommand("login", [&](const QVariantMap&) {
            return QVariantMap{{"base", QVariantMap{{"status", status}, {"errtext", "服务器拒绝了"}}},
                               {"data", QVariantMap{{"lumeko_token", "tok-from-the-reply"}, {"user_id", "10001"}}}};
        });
        flow.type("phoneField", "13800138000");
        flow.type("password", "abc123");
        QVERIFY(flow.driver->tap(flow.login->loginButton()));
        // Waits for either outcome, so a wrong one shows up in the comparisons below and not as a
        // wait that ran out.
        QVERIFY(flow.waitUntil([] { return Session::isSignedIn() || !LoginFlow::alerts().isEmpty(); }));
        QCOMPARE(Session::isSignedIn(), success);
        QCOMPARE(flow.alerts(), success ? QStringList() : QStringList{"服务器拒绝了"});
        QCOMPARE(flow.flowClosed(), success);
    }

    void aReplyAfterTheScreenClosedStillSignsIn()
    {
        LoginFlow flow;
        // The server keeps the reply back, so that the screen can be closed between request and
        // answer.
        flow.h.server().holdNextAnswer("login");
        flow.type("phoneField", "13900139000");
        flow.type("password", "star888");
        QVERIFY(flow.driver->tap(flow.login->loginButton()));
        // The request must have arrived before the close button is tapped; otherwise the screen
        // could close first, and the late reply would not be what is tested.
        QVERIFY(flow.waitUntil([&] { return flow.h.server().heldAnswers("login") == 1; }));
        QVERIFY(flow.driver->tap("shutDownBtn"));
        QVERIFY(flow.flowClosed());
        flow.h.server().releaseHeld("login");
        QVERIFY(flow.waitUntil([] { return Session::isSignedIn(); }));
        QCOMPARE(Session::shared().sessionModel().user_id.text(), QString("10002"));
        QVERIFY(flow.alerts().isEmpty());
    }

    void onTheSmallScreenTheKeyboardLiftsTheView()
    {
        LoginFlow flow(QSize(320, 480));
        QVERIFY(flow.driver->tap(flow.login->phoneField()));
        QVERIFY(KeyboardService::shared().isVisible());
        // Moves the clock on for the lift, which must leave the view 120 above its usual place.
        flow.h.advance(200);
        QCOMPARE(flow.login->y(), -120);
        QVERIFY(flow.driver->tapAt(QPoint(300, 250)));
        flow.h.advance(200);
        QCOMPARE(flow.login->y(), 0);

        // A tap on the keyboard is the keyboard's: the view stays up.
        QVERIFY(flow.driver->tap(flow.login->phoneField()));
        flow.h.advance(200);
        TestHarness::grab(flow.window.get(), "login-field-focused-320x480");
        QVERIFY(flow.driver->tapAt(QPoint(160, 430)));
        flow.h.advance(200);
        QCOMPARE(flow.login->y(), -120);
        QVERIFY(KeyboardService::shared().isVisible());

        // The close button stays within reach while a field has focus.
        QVERIFY(flow.driver->tap(flow.login->phoneField()));
        flow.h.advance(200);
        QVERIFY(flow.driver->tapAt(QPoint(31, 43)));
        QVERIFY(flow.flowClosed());

        // The default screen is the counterpart: there the same tap on the phone field must leave
        // the view at 0.
        LoginFlow large;
        QVERIFY(large.driver->tap(large.login->phoneField()));
        large.h.advance(200);
        QCOMPARE(large.login->y(), 0);
    }

    void theAgreementLinkOpensTheAgreementPage()
    {
        LoginFlow flow;
        QVERIFY(flow.driver->tap("agreementButton"));
        flow.finishTransitions();
        auto* page = qobject_cast<WebPageViewController*>(flow.top());
        QVERIFY(page);
        QCOMPARE(page->titleStr(), QString("卢米可用户协议"));
        QCOMPARE(page->serviceUrlStr(), flow.h.server().url("/protocol/xieyi.html"));
    }

    void presentClosesTheWholeFlow()
    {
        LoginFlow flow;
        QVERIFY(flow.driver->tap("forgotPasswordButton"));
        flow.finishTransitions();
        // Two screens on the stack give the check its point: the notification has to dismiss the
        // whole navigation controller, where a single pop would only lead back to the login
        // screen.
        QCOMPARE(flow.nav->viewControllers().size(), 2);
        NotificationCenter::shared().post("present");
        QVERIFY(flow.flowClosed());
    }
};

// The class is declared in a .cpp file, so its moc code has to be included after it; without that
// the Q_OBJECT parts would not link.
LUMEKO_TEST(LoginTest)
#include "LoginTest.moc"
