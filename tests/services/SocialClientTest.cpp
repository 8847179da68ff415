/*
 * Checks how the shared SocialClient answers two questions: which apps are installed, and who has
 * logged in. The login tests first set the scene, with social/ settings or a scripted login, then
 * call getUserInfoWithPlatform() and let TestHarness::settle() deliver the answer. Because the
 * client is one shared object, an account stored by one login is still there for the next step, so
 * the order of calls inside a test matters. The callbacks write into locals of the test, which
 * must therefore outlive settle().
 */
#include "platform/foundation/Configuration.h"
#include "platform/services/SocialClient.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QPointer>
#include <QTest>

namespace {
// Filled by keepMessage(). It sits outside the class because a Qt message handler is a plain
// function pointer and can carry no state of its own.
QStringList logged;
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    logged.append(message);
}
}

class SocialClientTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void installedAppsComeFromTheSettingsUnlessATestSaysOtherwise()
    {
        TestHarness h;
        SocialClient& client = SocialClient::shared();
        Configuration::setOverride("social/wechat_installed", "true");
        Configuration::setOverride("social/qq_installed", "false");
        // The value need not be the word true: "yes" counts as installed too.
        Configuration::setOverride("social/weibo_installed", "yes");
        QVERIFY(client.isInstalled(SocialClient::WechatSession));
        QVERIFY(client.isInstalled(SocialClient::WechatTimeline));
        QVERIFY(!client.isInstalled(SocialClient::QQ));
        QVERIFY(client.isInstalled(SocialClient::Sina));

        // The two WeChat entries share one answer, so switching off WechatTimeline also switches
        // off WechatSession. What setInstalled() says wins over the settings until reset() brings
        // them back.
        client.setInstalled(SocialClient::WechatTimeline, false);
        client.setInstalled(SocialClient::QQ, true);
        QVERIFY(!client.isInstalled(SocialClient::WechatSession));
        QVERIFY(client.isInstalled(SocialClient::QQ));
        client.reset();
        QVERIFY(client.isInstalled(SocialClient::WechatSession));
    }

    void aScriptedLoginAnswersLaterWithItsCodeAndAccount()
    {
        TestHarness h;
        SocialClient& client = SocialClient::shared();
        const SocialAccount account{"http://pic/q.png", "Q友", "qq-777", "qq-secret-token", "", ""};
        client.scriptLogin(SocialClient::QQ, 200, account);
        QList<int> codes;
        QObject screen;
        client.getUserInfoWithPlatform(SocialClient::QQ, &screen, [&](int code) { codes.append(code); });
        QVERIFY(codes.isEmpty());  // never inside the caller's stack
        h.settle();
        QCOMPARE(codes, QList<int>{200});
        QCOMPARE(client.loginCount(SocialClient::QQ), 1);
        const auto stored = client.storedAccount(SocialClient::QQ);
        QVERIFY(stored);
        QCOMPARE(stored->uid, QVariant("qq-777"));
        QVERIFY(stored->hasTextUid());
        QVERIFY(!client.storedAccount(SocialClient::Sina));

        // Cancelled in the other app: the code only; a 200 without an account clears the old one.
        client.scriptLogin(SocialClient::QQ, SocialClient::cancelled);
        client.getUserInfoWithPlatform(SocialClient::QQ, &screen, [&](int code) { codes.append(code); });
        h.settle();
        QCOMPARE(codes.last(), SocialClient::cancelled);
        // Cancelling leaves the account from the earlier successful login in place.
        QVERIFY(client.storedAccount(SocialClient::QQ));
        client.scriptLogin(SocialClient::QQ, 200, std::nullopt);
        client.getUserInfoWithPlatform(SocialClient::QQ, &screen, [&](int code) { codes.append(code); });
        h.settle();
        QVERIFY(!client.storedAccount(SocialClient::QQ));
    }

    void anAccountWhoseIdIsNoTextIsFlagged()
    {
        const auto withUid = [](const QVariant& uid) { return SocialAccount{"", "", uid, "", "", ""}; };
        QVERIFY(!withUid(QVariant(12345)).hasTextUid());
        QVERIFY(!withUid(QVariant()).hasTextUid());
        // An empty string is no usable id either, just like a number or an invalid QVariant.
        QVERIFY(!withUid(QString()).hasTextUid());
        QVERIFY(withUid(QString("wb-1")).hasTextUid());
    }

    void unscriptedLoginsAnswerWithTheSettingsAccount()
    {
        TestHarness h;
        SocialClient& client = SocialClient::shared();
        Configuration::setOverride("social/wechat_uid", "wxo-1");
        Configuration::setOverride("social/wechat_union_id", "wxu-1");
        Configuration::setOverride("social/wechat_open_id", "wxo-1");
        // With an empty uid there is no account to hand out, so this login ends as cancelled while
        // the WeChat one gets 200.
        Configuration::setOverride("social/weibo_uid", "");
        int wechat = 0, weibo = 0;
        client.getUserInfoWithPlatform(SocialClient::WechatSession, nullptr, [&](int code) { wechat = code; });
        client.getUserInfoWithPlatform(SocialClient::Sina, nullptr, [&](int code) { weibo = code; });
        h.settle();
        QCOMPARE(wechat, 200);
        QCOMPARE(client.storedAccount(SocialClient::WechatSession)->unionId, QString("wxu-1"));
        QCOMPARE(weibo, SocialClient::cancelled);
    }

    void aGoneScreenHearsNothingAndNoTokenIsEverLogged()
    {
        TestHarness h;
        SocialClient& client = SocialClient::shared();
        client.scriptLogin(SocialClient::Sina, 200, SocialAccount{"", "微博", "wb-1", "weibo-access-token", "", ""});
        logged.clear();
        // The handler goes in before the login and stays until after handleOpenURL(), so messages
        // from both steps are caught. It is put back before the checks because a failing QCOMPARE
        // returns from the function at once.
        const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        int calls = 0;
        auto* screen = new QObject;
        client.getUserInfoWithPlatform(SocialClient::Sina, screen, [&](int) { ++calls; });
        // The screen dies while the answer is still pending, so settle() has a reply but nobody
        // left to hear it.
        delete screen;
        h.settle();
        client.handleOpenURL(QUrl("wb2940168573://response?access_token=weibo-access-token"));
        qInstallMessageHandler(previous);
        QCOMPARE(calls, 0);
        QVERIFY(!logged.join('\n').contains("weibo-access-token"));
        QCOMPARE(client.openedURLs().size(), 1);
    }
};

// The class has Q_OBJECT inside a .cpp file, so moc's output has to be included below it, or its
// meta-object code would be missing at link time.
LUMEKO_TEST(SocialClientTest)
#include "SocialClientTest.moc"
