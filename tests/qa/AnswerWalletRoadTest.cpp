/*
 * One table of server replies drives the app from the login screen to a question's answer button.
 * StarPhone taps its way there, and its steps report failure as false so that the test stops at
 * the first one. Each row sets up the replies before the star signs in, compares the alerts after
 * the wallet check and, where the star goes on to bind, again after that. At the end the recorder
 * and the question file on disk must either both be there or both be absent.
 */
#include "core/model/MyQuestionModel.h"
#include "core/session/AppFilePaths.h"
#include "platform/services/SocialClient.h"
#include "platform/ui/AlertCenter.h"
#include "qa/AskMeTableViewCell.h"
#include "qa/MyQuestionsViewController.h"
#include "qa/WeChatBindingViewController.h"
#include "recording/RecordingViewController.h"
#include "tests/support/Phone.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {
// Title and message are joined as alerts() joins them, so these constants can be compared with its
// list directly.
const QString unreadable = QStringLiteral("提示 / 服务器返回的数据无法识别");
const QString walletNeeded = QStringLiteral("请注意 / 1.您回答问题后的收益会存入此次授权的微信钱包内。\n"
                                            " 2.问题被其他用户付费围观后，所获收益也会存入此次授权的微信钱包内。\n"
                                            "3.绑定成功后，您可以直接使用您的微信号登录卢米可");

// The star on a phone from the app's start-up: signed in at the login screen, then the mine
// tab, its "vu" row and "问我的", where their first question waits for an answer.
struct StarPhone {
    Phone phone;

    // SocialClient is one object for the whole process: a login scripted by one row could still
    // answer in the next, so it is reset at both ends.
    StarPhone() { SocialClient::shared().reset(); }
    ~StarPhone() { SocialClient::shared().reset(); }

    DevServer& server() { return phone.f.server(); }

    bool openAskedOfMe()
    {
        // Each step needs the screen the previous one opened; || stops at the first that fails,
        // and the wait makes sure the questions have come before the table is read.
        if (!phone.signIn(QStringLiteral("13900139000"), QStringLiteral("star888")) || !phone.tapTab(3)
            || !phone.tapMineRow(QStringLiteral("vu")) || !phone.f.waitForReplies("getquestionfromuser"))
            return false;
        phone.settle();
        return phone.topAs<MyQuestionsViewController>() && firstRow();
    }
    AskMeTableViewCell* firstRow() const
    {
        auto* screen = phone.topAs<MyQuestionsViewController>();
        // Looked up afresh on each call, since a table may replace its cells when it reloads. The
        // result is null if another screen is on top, the row is missing or it is not visible.
        auto* row = screen ? qobject_cast<AskMeTableViewCell*>(screen->table()->cellForRow(IndexPath(0, 0))) : nullptr;
        return row && ScreenDriver::isShown(row) ? row : nullptr;
    }
    // "回答" on the first question, and the server's answer to the wallet check handled.
    bool tapAnswer()
    {
        AskMeTableViewCell* row = firstRow();
        // Counted before the tap, so a second call waits for a new reply and not the old one: the
        // first tap waits for 1, the next for 2.
        const int checks = server().count("validateauthorization");
        // A question that already reads 已回答 counts as a failure, not as something to tap.
        if (!row || row->answerBtn()->text() != QStringLiteral("回答") || !phone.driver().tap(row->answerBtn()))
            return false;
        const bool answered = phone.f.waitForReplies("validateauthorization", checks + 1);
        phone.settle();
        return answered;
    }
    // Title and text of each alert shown.
    static QStringList alerts()
    {
        QStringList shown;
        for (const AlertSpec& alert : AlertCenter::shared().visible())
            shown.append(alert.title + " / " + alert.message);
        return shown;
    }
    RecordingViewController* recorder() const { return phone.topAs<RecordingViewController>(); }
};

// The uid is a QVariant because one row passes the number 42 where a text is expected.
SocialAccount weChatWallet(const QVariant& uid)
{
    return {QString(), QStringLiteral("林教练"),    uid,
            QString(), QStringLiteral("wxu-10002"), QStringLiteral("wxo-10002")};
}
}

// The star answers a question from the mine tab: the server's wallet check decides whether
// the recorder opens at once, after a WeChat wallet is bound, or not at all; a reply the app
// cannot read is said once and leaves the answer button usable.
class AnswerWalletRoadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theWalletCheckLeadsToTheRecorder_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("binding");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QStringList>("toldAfterBinding");
        QTest::addColumn<bool>("records");
        const QStringList warned{walletNeeded};
        // check: the server's reply to the wallet check; binding: what the star does then.
        QTest::newRow("bound") << "bound"
                               << "" << QStringList() << QStringList() << true;
        QTest::newRow("not bound, binds")
            << "not bound"
            << "binds" << warned << QStringList{"恭喜，绑定成功 / 所获收益会存入此微信钱包内，请妥善保管。"} << true;
        QTest::newRow("not bound, declines") << "not bound"
                                             << "declines" << warned << QStringList() << false;
        QTest::newRow("not bound, a wallet without a text id") << "not bound"
                                                               << "number id" << warned << QStringList() << false;
        QTest::newRow("not bound, binding unreadable") << "not bound"
                                                       << "unreadable" << warned << QStringList{unreadable} << false;
        // The reply reports success but carries no data, and the app has to treat that like bytes
        // it cannot read.
        QTest::newRow("check without its record") << "no record"
                                                  << "" << QStringList{unreadable} << QStringList() << false;
        QTest::newRow("check unreadable") << "unreadable"
                                          << "" << QStringList{unreadable} << QStringList() << false;
    }
    void theWalletCheckLeadsToTheRecorder()
    {
        QFETCH(QString, check);
        QFETCH(QString, binding);
        QFETCH(QStringList, told);
        QFETCH(QStringList, toldAfterBinding);
        QFETCH(bool, records);
        StarPhone star;
        DevServer& server = star.server();
        if (check == "bound") {
            // Bound earlier, on another phone.
            WireClient elsewhere(star.phone.f.harness);
            // Binds the same star's account directly on the server, so this phone finds the wallet
            // bound without having taken part.
            QVERIFY(elsewhere.loginAsStar());
            QCOMPARE(WireClient::status(elsewhere.send(
                         "bindingwechat",
                         {{"login_name_id", "wxu-1"}, {"weixin_open_id", "wxo-1"}, {"weixin_union_id", "wxu-1"}})),
                     QString("0"));
        } else if (check == "no record") {
            server.overrideCommand("validateauthorization", [](const QVariantMap&) { return CommandReply::ok(); });
        } else if (check == "unreadable") {
            server.garbageCommand("validateauthorization", "<html>502 Bad Gateway</html>");
        }
        // Set now although it is needed only after the check: once the binding screen is open, the
        // next tap sends the command.
        if (binding == "unreadable")
            server.garbageCommand("bindingwechat", "<html>502 Bad Gateway</html>");

        QVERIFY(star.openAskedOfMe());
        QVERIFY(star.tapAnswer());
        QCOMPARE(StarPhone::alerts(), told);
        // The question is kept for the recorder only as the recorder opens.
        if (!told.isEmpty())
            QVERIFY(!QFile::exists(AppFilePaths::answeringQuestion()));
        if (binding == "declines") {
            QVERIFY(star.phone.driver().tapAlertButton(QStringLiteral("取消")));
            star.phone.settle();
        } else if (!binding.isEmpty()) {
            QVERIFY(star.phone.driver().tapAlertButton(QStringLiteral("去绑定")));
            star.phone.settle();
            auto* bindingScreen = star.phone.topAs<WeChatBindingViewController>();
            QVERIFY(bindingScreen);
            if (binding == "binds")
                QVERIFY(!TestHarness::grab(star.phone.f.window(), "wechat-binding").isEmpty());
            const QVariant uid = binding == "number id" ? QVariant(42) : QVariant(QStringLiteral("wxo-10002"));
            // The bind button starts the WeChat login, so its answer has to be ready before the
            // tap.
            SocialClient::shared().scriptLogin(SocialClient::WechatSession, SocialClient::success, weChatWallet(uid));
            QVERIFY(star.phone.driver().tap(bindingScreen->bindButton()));
            star.phone.settle();
            QCOMPARE(StarPhone::alerts(), toldAfterBinding);
            if (binding == "number id") {
                // The number 42 is turned down on the phone, without an alert, and the server
                // never hears of it.
                QCOMPARE(server.count("bindingwechat"), 0);
            } else {
                QCOMPARE(server.last("bindingwechat")->envelope.value("info").toMap(),
                         (QVariantMap{{"login_name_id", "wxu-10002"},
                                      {"weixin_open_id", "wxo-10002"},
                                      {"weixin_union_id", "wxu-10002"}}));
            }
            // Without a binding the star stays on its screen to try again.
            QCOMPARE(star.phone.topAs<WeChatBindingViewController>() != nullptr, !records);
            if (records)
                QVERIFY(star.phone.driver().tapAlertButton(QStringLiteral("我知道了")));
            star.phone.settle();
        }

        QCOMPARE(star.recorder() != nullptr, records);
        QCOMPARE(QFile::exists(AppFilePaths::answeringQuestion()), records);
        if (!records) {
            // The number is taken once, before the loop, because each tap removes an alert and
            // shortens the list being counted. One unreadable reply gives one tap; a declined
            // binding gives none.
            for (int shown = int(AlertCenter::shared().visible().size()); shown > 0; --shown)
                QVERIFY(star.phone.driver().tapAlertButton(QStringLiteral("确定")));
            QVERIFY(StarPhone::alerts().isEmpty());
            // Back on the questions, the answer button takes the next tap: the server is asked again.
            if (star.phone.topAs<WeChatBindingViewController>()) {
                QVERIFY(star.phone.driver().tap("backControl"));
                star.phone.settle();
            }
            // This succeeds only if the button still works and a second check is answered.
            QVERIFY(star.tapAnswer());
            return;
        }
        // The file tells the recorder which question is being answered, so its content is checked
        // and not just its presence.
        const auto file = MyQuestionModel::readQuestionFile(AppFilePaths::answeringQuestion());
        QVERIFY(file);
        QVERIFY(file->comefromQuestion);
        QCOMPARE(file->question_id.text(), QString("41001"));
        QCOMPARE(file->questionIndexPath, std::optional<IndexPath>(IndexPath(0, 0)));
        QVERIFY(star.recorder()->comeFromActivityDetail());
        // Published, the question shows as answered.
        QVERIFY(star.phone.recordAndPublish());
        QVERIFY(star.phone.driver().tap("doneButton"));
        star.phone.settle();
        // Publishing may have rebuilt the table, so the row is looked up again and tested for null
        // before its text is read.
        QVERIFY(star.firstRow());
        QCOMPARE(star.firstRow()->answerBtn()->text(), QString("已回答"));
    }
};

LUMEKO_TEST(AnswerWalletRoadTest)
#include "AnswerWalletRoadTest.moc"
