/*
 * Drives signing in through WeChat, QQ or Weibo from the tap on an icon to the state the app ends
 * up in. Each test opens a LoginFlow, scripts the answer of the shared SocialClient, and only then
 * taps, since the tap uses up that script. An accepted answer leads to a "loginex" command on the
 * dev server, whose reply fills Session and either closes the flow or opens the profile editor.
 * The tests read the outcome from the recorded envelopes, Session, the notification counts, the
 * alerts and the "clickThirdLogin" default.
 */
#include "core/session/Session.h"
#include "people/ProfileEditorViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AppLifecycle.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "tests/accounts/LoginFlow.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// The fields are filled by position, so the order here must follow the members of SocialAccount.
// The two trailing ids default to empty for platforms that have only a user id.
SocialAccount account(const QString& uid, const QString& unionId = {}, const QString& openId = {})
{
    return {QString(), QStringLiteral("跑友"), uid, QStringLiteral("social-access-token"), unionId, openId};
}

// The result of last() is dereferenced unchecked, so the command must have reached the server
// before this is called. An envelope without "info" gives an empty map.
QVariantMap lastInfo(TestHarness& h, const QString& command)
{
    return h.server().last(command)->envelope.value("info").toMap();
}

int signIns()
{
    int n = 0;
    // The comparison adds 1 for a matching entry and 0 for any other, so entries of other kinds
    // don't count.
    for (const QJsonObject& entry : Analytics::entries())
        n += entry["kind"].toString() == QLatin1String("sign_in");
    return n;
}
}

class SocialLoginTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // WeChat is known to the server by its union id, with the open id sent beside it. QQ and Weibo
    // send their plain uid as "login_name_id" and no WeChat keys.
    void anExistingAccountSignsInAndCloses_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QString>("unionId");
        QTest::addColumn<QVariantMap>("info");
        // How many "sign_in" analytics entries the login should leave; only the QQ row expects
        // one.
        QTest::addColumn<int>("reports");
        QTest::newRow("WeChat") << "weixinLogin" << int(SocialClient::WechatSession) << "wxo-10001"
                                << "wxu-10001"
                                << QVariantMap{{"login_name_id", "wxu-10001"},
                                               {"login_type", "3"},
                                               {"weixin_open_id", "wxo-10001"},
                                               {"weixin_union_id", "wxu-10001"}}
                                << 0;
        QTest::newRow("QQ") << "qqLogin" << int(SocialClient::QQ) << "qq-10001"
                            << "" << QVariantMap{{"login_name_id", "qq-10001"}, {"login_type", "2"}} << 1;
        QTest::newRow("Weibo") << "weiboLogin" << int(SocialClient::Sina) << "wb-10001"
                               << "" << QVariantMap{{"login_name_id", "wb-10001"}, {"login_type", "4"}} << 0;
    }
    void anExistingAccountSignsInAndCloses()
    {
        QFETCH(QString, icon);
        QFETCH(int, platform);
        QFETCH(QString, uid);
        QFETCH(QString, unionId);
        QFETCH(QVariantMap, info);
        QFETCH(int, reports);
        LoginFlow flow(QSize(375, 667), LoginFlow::installSocialApps);
        // The uid is passed as open id in every row, so the QQ and Weibo rows also prove that an
        // open id is not sent for them.
        SocialClient::shared().scriptLogin(SocialClient::Platform(platform), 200, account(uid, unionId, uid));
        QVERIFY(flow.driver->tap(icon));
        // Checked before waiting for the reply: the flag and the spinner belong to the time the
        // login is under way, and the flag is gone again by the end.
        QVERIFY(UserDefaults::shared().boolForKey("clickThirdLogin"));
        QVERIFY(flow.login->isIndicatorAnimating());
        QVERIFY(flow.waitUntil([] { return Session::isSignedIn(); }));

        // The whole map is compared, so an extra key fails as much as a missing one.
        QCOMPARE(lastInfo(flow.h, "loginex"), info);
        QVERIFY(!flow.h.server().last("loginex")->envelope.value("base").toMap().contains("lumeko_token"));
        // Two ids live side by side after the login: the session model has the server's "10001",
        // while the display profile keeps the platform's own, "qq-10001" in the QQ row.
        QCOMPARE(Session::shared().sessionModel().user_id.text(), QString("10001"));
        QCOMPARE(Session::shared().displayProfile().userID.text(), uid);
        QCOMPARE(NotificationCenter::shared().postCount("AfterLoginRefreshFocus"), 1);
        QCOMPARE(signIns(), reports);
        QVERIFY(flow.flowClosed());
        QVERIFY(!UserDefaults::shared().boolForKey("clickThirdLogin"));
    }

    void aLoginexReplyAfterTheScreenClosedStillSignsIn()
    {
        LoginFlow flow(QSize(375, 667), LoginFlow::installSocialApps);
        // Must be set before the tap, or the reply could sign in while the screen is still open.
        flow.h.server().holdNextAnswer("loginex");
        SocialClient::shared().scriptLogin(SocialClient::QQ, 200, account("qq-10001"));
        QVERIFY(flow.driver->tap("qqLogin"));
        // Closing waits until the server holds the answer, which proves the command had left
        // before the screen went away.
        QVERIFY(flow.waitUntil([&] { return flow.h.server().heldAnswers("loginex") == 1; }));
        QVERIFY(flow.driver->tap("shutDownBtn"));
        QVERIFY(flow.flowClosed());
        flow.h.server().releaseHeld("loginex");
        QVERIFY(flow.waitUntil([] { return Session::isSignedIn(); }));
        QCOMPARE(Session::shared().sessionModel().user_id.text(), QString("10001"));
        QCOMPARE(NotificationCenter::shared().postCount("AfterLoginRefreshFocus"), 1);
        QVERIFY(LoginFlow::alerts().isEmpty());
    }

    // The uid column is a QVariant so that a row can carry no id at all, or a number. The
    // cancelled row has a usable id, so there only the code can stop the login.
    void aCancelledLoginOrAnAccountWithoutAnIdSendsNothing_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QVariant>("uid");
        QTest::newRow("cancelled") << int(SocialClient::cancelled) << QVariant("qq-1");
        QTest::newRow("no user id") << 200 << QVariant();
        QTest::newRow("user id not text") << 200 << QVariant(10001);
    }
    void aCancelledLoginOrAnAccountWithoutAnIdSendsNothing()
    {
        QFETCH(int, code);
        QFETCH(QVariant, uid);
        LoginFlow flow(QSize(375, 667), LoginFlow::installSocialApps);
        // account() takes text only, so the row's uid is put in afterwards with its type intact;
        // 10001 must stay a number here.
        SocialAccount qq = account({});
        qq.uid = uid;
        SocialClient::shared().scriptLogin(SocialClient::QQ, code, qq);
        QVERIFY(flow.driver->tap("qqLogin"));
        // Success means that nothing is sent, so there is no event to wait for; the flow is left
        // to settle before the checks.
        flow.h.settle();
        QVERIFY(!flow.login->isIndicatorAnimating());
        QVERIFY(flow.nothingSent("loginex"));
        QVERIFY(flow.alerts().isEmpty());
        QVERIFY(!flow.flowClosed());
    }

    void theSpinnerFollowsTheAppWhileTheOtherAppHasTheLogin()
    {
        LoginFlow flow(QSize(375, 667), LoginFlow::installSocialApps);
        // The cancelled answer has already stopped the spinner, so when it turns again below, only
        // the app becoming active can have started it.
        SocialClient::shared().scriptLogin(SocialClient::QQ, SocialClient::cancelled);
        QVERIFY(flow.driver->tap("qqLogin"));
        QVERIFY(!flow.login->isIndicatorAnimating());
        // Back from the other app: the spinner turns again while a social login was started.
        AppLifecycle::shared().enterBackground();
        AppLifecycle::shared().becomeActive();
        QVERIFY(flow.login->isIndicatorAnimating());
        AppLifecycle::shared().resignActive();
        QVERIFY(!flow.login->isIndicatorAnimating());
        AppLifecycle::shared().resetForTesting();
        // Once the screen has gone away, coming back starts nothing.
        QVERIFY(flow.driver->tap("registerButton"));
        // The flag is read once the move to registration has finished, as it is cleared by the
        // login screen leaving.
        flow.finishTransitions();
        QVERIFY(!UserDefaults::shared().boolForKey("clickThirdLogin"));
    }

    void aRefusedSocialLoginShowsTheServerText()
    {
        LoginFlow flow(QSize(375, 667), LoginFlow::installSocialApps);
        flow.h.server().overrideCommand("loginex",
                                        [](const QVariantMap&) { return CommandReply::fail("账号已被冻结"); });
        SocialClient::shared().scriptLogin(SocialClient::Sina, 200, account("wb-10001"));
        QVERIFY(flow.driver->tap("weiboLogin"));
        // A refused login never signs in, so the alert is the event to wait for.
        QVERIFY(flow.waitUntil([] { return !LoginFlow::alerts().isEmpty(); }));
        QCOMPARE(flow.alerts(), QStringList{"账号已被冻结"});
        QVERIFY(!flow.login->isIndicatorAnimating());
        QVERIFY(!Session::isSignedIn());
    }

    void aNewAccountCompletesItsProfileAndTheFlowCloses()
    {
        LoginFlow flow(QSize(375, 667), LoginFlow::installSocialApps);
        SocialAccount fresh = account("wxo-777", "wxu-777", "wxo-777");
        fresh.name = QStringLiteral("新跑友");
        // The picture is served by the dev server, so the editor can really load it and the
        // placeholder can go.
        fresh.iconurl = flow.h.server().url("/media/avatar-10002.png");
        SocialClient::shared().scriptLogin(SocialClient::WechatSession, 200, fresh);
        QVERIFY(flow.driver->tap("weixinLogin"));
        QVERIFY(flow.waitUntil([&] { return qobject_cast<ProfileEditorViewController*>(flow.top()); }));
        // The editor is already on top while the push still runs; the navigation bar checks below
        // need the finished transition.
        flow.finishTransitions();
        auto* editor = qobject_cast<ProfileEditorViewController*>(flow.top());
        QVERIFY(editor);

        // A new account: signed in, not closed, no refresh yet; the spinner turns on below.
        QVERIFY(Session::isSignedIn());
        QCOMPARE(NotificationCenter::shared().postCount("AfterLoginRefreshFocus"), 0);
        QVERIFY(flow.login->isIndicatorAnimating());
        QVERIFY(editor->completesProfile());
        QCOMPARE(editor->model()->user_name.text(), QString("新跑友"));
        // The editor shows the platform uid, which for WeChat is the open id and not the union id
        // that identifies the account to the server.
        QCOMPARE(editor->model()->user_id.text(), QString("wxo-777"));
        QCOMPARE(editor->model()->portrait_uri.text(), fresh.iconurl);
        // No way back: no back control, no swipe.
        QVERIFY(!ScreenDriver::isShown(flow.driver->find("backControl")));
        QVERIFY(!flow.nav->navigationBar()->backButton() || !flow.nav->navigationBar()->backButton()->isVisible());
        QVERIFY(!flow.nav->swipeBack());
        QVERIFY(!flow.nav->isNavigationBarHidden());
        QVERIFY(flow.waitUntil([&] { return !editor->avatarIsPlaceholder(); }));
        TestHarness::grab(flow.window.get(), "profile-completion-375x667");

        QVERIFY(flow.driver->tap(editor->saveItem()));
        // Both conditions are needed: the count shows that the command arrived, the missing HUD
        // that the editor has dealt with the reply.
        QVERIFY(flow.waitUntil(
            [&] { return flow.h.server().count("setuserinfo") == 1 && !ProgressHUD::hudForView(editor); }));
        const QVariantMap info = lastInfo(flow.h, "setuserinfo");
        // The name travels as base64 of its UTF-8 bytes, so it is decoded before comparing.
        QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(info.value("user_name").toByteArray())), QString("新跑友"));
        // The address sent is a new one under "/media/iconImage", no longer the
        // "/media/avatar-10002.png" that the social account brought.
        QVERIFY(
            info.value("portrait_uri").toString().startsWith("http://" + flow.h.server().host() + "/media/iconImage"));
        QCOMPARE(NotificationCenter::shared().postCount("present"), 1);
        // The refresh held back while the profile was open comes now, and only once.
        QCOMPARE(NotificationCenter::shared().postCount("AfterLoginRefreshFocus"), 1);
        QVERIFY(flow.flowClosed());
        QCOMPARE(Session::shared().sessionModel().user_name.text(), QString("新跑友"));
        // The account the server made now carries the profile.
        QCOMPARE(flow.h.server().data().userWhere("wechat_union_id", "wxu-777")->value("user_name").toString(),
                 QString("新跑友"));
    }
};

LUMEKO_TEST(SocialLoginTest)
#include "SocialLoginTest.moc"
