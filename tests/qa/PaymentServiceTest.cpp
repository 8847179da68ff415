#include "core/app/WeChatPayRoute.h"
#include "core/net/PaymentCommands.h"
#include "core/session/Session.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/AlertCenter.h"
#include "qa/PaymentOrder.h"
#include "qa/PaymentService.h"
#include "tests/qa/QaStage.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QTest>
#include <QTimeZone>

namespace {
class Receiver : public QObject, public PaymentResultDelegate {
    Q_OBJECT
public:
    QList<int> codes;
    void paymentFinished(int code) override { codes.append(code); }
};

const OrderRequest onlookOrder = OrderRequest::onlook("40001", "100");

// An order placed for `receiver` and its reply handled.
bool placeOrder(QaStage& stage, Receiver* receiver, const OrderRequest& request = onlookOrder)
{
    const QString command = request.kind == OrderRequest::Kind::Onlook ? QStringLiteral("onlookanswer")
                                                                       : QStringLiteral("submitquestiontovip");
    const int before = stage.harness.server().count(command);
    PaymentService::shared().setPayResultDelegate(receiver);
    PaymentService::shared().placeOrder(request);
    const bool replied = stage.harness.waitForReplies(command, before + 1);
    stage.harness.settle();
    return replied;
}

// WeChat opens the app with a payment result carrying error code `code`.
void weChatPays(QaStage& stage, int code)
{
    const QString appId = Configuration::value("social/wechat_app_id");
    QVERIFY(WeChatPayRoute::isPayResult(QUrl(appId + "://pay/?returnKey=&ret=" + QString::number(code))));
    QVERIFY(WeChatPayRoute::handle(QUrl(appId + "://pay/?returnKey=&ret=" + QString::number(code))));
    stage.harness.settle();
}
}

class PaymentServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void anOrdersReplyGivesItsCode_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QStringList>("alerts");
        QTest::newRow("onlook accepted") << "onlookanswer"
                                         << "0" << QList<int>{0} << QStringList{};
        QTest::newRow("onlook refused") << "onlookanswer"
                                        << "1" << QList<int>{1} << QStringList{"余额不足"};
        QTest::newRow("question accepted") << "submitquestiontovip"
                                           << "0" << QList<int>{0} << QStringList{};
        QTest::newRow("question refused") << "submitquestiontovip"
                                          << "-2" << QList<int>{1} << QStringList{"余额不足"};
        // Only the request service's own network alert.
        QTest::newRow("no reply") << "onlookanswer"
                                  << "" << QList<int>{1} << QStringList{"您的网络不给力,请检测网络"};
    }
    void anOrdersReplyGivesItsCode()
    {
        QFETCH(QString, command);
        QFETCH(QString, status);
        QFETCH(QList<int>, codes);
        QFETCH(QStringList, alerts);
        QaStage stage;
        if (status.isEmpty())
            stage.harness.server().failCommand(command);
        else if (status != "0")
            stage.harness.server().overrideCommand(command, [status](const QVariantMap&) {
                return CommandReply::fail("余额不足", status);
            });
        Receiver receiver;
        const OrderRequest request = command == "onlookanswer"
            ? onlookOrder
            : OrderRequest::starQuestion("10002", "怎么跑得更快？", false, "500");
        QVERIFY(placeOrder(stage, &receiver, request));
        QCOMPARE(receiver.codes, codes);
        QCOMPARE(stage.alertTexts(), alerts);
        if (command == "submitquestiontovip")
            QCOMPARE(stage.lastInfo(command),
                     (QVariantMap{{"answer_user", "10002"},
                                  {"question_content",
                                   QString::fromLatin1(QString("怎么跑得更快？").toUtf8().toBase64())},
                                  {"question_private", "0"},
                                  {"question_price", "500"}}));
    }

    void aPaymentResultConfirmsTheCurrentOrderOnce_data()
    {
        QTest::addColumn<QVariant>("payState");
        QTest::addColumn<QList<int>>("codes");
        // The acceptance already told 0; paid is told once per order.
        QTest::newRow("paid") << QVariant("1") << QList<int>{0};
        QTest::newRow("failed") << QVariant("2") << QList<int>{0, 1};
        QTest::newRow("other state") << QVariant("0") << QList<int>{0, 2};
        QTest::newRow("no state") << QVariant() << QList<int>{0, 2};
    }
    void aPaymentResultConfirmsTheCurrentOrderOnce()
    {
        QFETCH(QVariant, payState);
        QaStage stage;
        stage.harness.server().overrideCommand("confirmpayment", [payState](const QVariantMap&) {
            return payState.isValid() ? CommandReply::ok(QVariantMap{{"pay_state", payState}}) : CommandReply::ok();
        });
        Receiver receiver;
        QVERIFY(placeOrder(stage, &receiver));
        const QString orderId = PaymentService::shared().currentOrder()->orderId();
        QVERIFY(!orderId.isEmpty());
        weChatPays(stage, -2);
        weChatPays(stage, 0);
        QVERIFY(stage.harness.waitForReplies("confirmpayment"));
        stage.harness.settle();
        QCOMPARE(stage.lastInfo("confirmpayment"), (QVariantMap{{"order_id", orderId}, {"payment_flag", "2"}}));
        QVERIFY(!stage.harness.server().last("confirmpayment")->envelope.value("base").toMap().contains("time"));
        QFETCH(QList<int>, codes);
        QCOMPARE(receiver.codes, codes);
        weChatPays(stage, 0);
        QCOMPARE(stage.harness.server().count("confirmpayment"), 1);
    }

    void aClosedReceiverHearsNothingButARefusalStillAlerts()
    {
        QaStage stage;
        stage.harness.server().overrideCommand("onlookanswer",
                                               [](const QVariantMap&) { return CommandReply::fail("订单已关闭"); });
        stage.harness.server().holdNextAnswer("onlookanswer");
        auto* receiver = new Receiver;
        PaymentService::shared().setPayResultDelegate(receiver);
        PaymentService::shared().placeOrder(onlookOrder);
        QVERIFY(stage.harness.waitFor([&] { return stage.harness.server().heldAnswers("onlookanswer") == 1; }));
        delete receiver;
        stage.harness.server().releaseHeld("onlookanswer");
        QVERIFY(stage.harness.waitForReplies("onlookanswer"));
        stage.harness.settle();
        QCOMPARE(stage.alertTexts(), QStringList{"订单已关闭"});
        QVERIFY(!PaymentService::shared().payResultDelegate());
    }

    // The fan places an order, then signs out or hands the phone to the star before the
    // payment result comes back: nothing is confirmed, told or shown, now or when a
    // confirmation under way returns.
    void aPaymentResultAfterAnAccountSwitchDoesNothing_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("confirmingAlready");
        QTest::newRow("signed out") << "" << false;
        QTest::newRow("another account") << "13900139000" << false;
        QTest::newRow("another account while confirming") << "13900139000" << true;
    }
    void aPaymentResultAfterAnAccountSwitchDoesNothing()
    {
        QFETCH(QString, next);
        QFETCH(bool, confirmingAlready);
        QaStage stage;
        Receiver receiver;
        QVERIFY(placeOrder(stage, &receiver));
        QCOMPARE(receiver.codes, QList<int>{0});
        // A confirmation sent before the switch hears that the payment failed.
        stage.harness.server().overrideCommand("confirmpayment", [](const QVariantMap&) {
            return CommandReply::ok(QVariantMap{{"pay_state", "2"}});
        });
        stage.harness.server().holdNextAnswer("confirmpayment");
        if (confirmingAlready) {
            weChatPays(stage, 0);
            QVERIFY(stage.harness.waitFor([&] { return stage.harness.server().heldAnswers("confirmpayment") == 1; }));
        }
        Session::shared().signOut();
        if (!next.isEmpty())
            stage.harness.signIn(next);
        weChatPays(stage, 0);
        stage.harness.server().releaseHeld("confirmpayment");
        if (confirmingAlready)
            QVERIFY(stage.harness.waitForReplies("confirmpayment"));
        stage.harness.settle();
        QCOMPARE(stage.harness.server().count("confirmpayment"), confirmingAlready ? 1 : 0);
        QCOMPARE(receiver.codes, QList<int>{0});
        QCOMPARE(stage.alertTexts(), QStringList());
    }

    void aPaymentResultWithoutAnOrderIdSendsNothing()
    {
        QaStage stage;
        // Before any order of the run.
        weChatPays(stage, 0);
        stage.harness.server().overrideCommand("onlookanswer", [](const QVariantMap&) { return CommandReply::ok(); });
        Receiver receiver;
        QVERIFY(placeOrder(stage, &receiver));
        QCOMPARE(receiver.codes, QList<int>{0});
        weChatPays(stage, 0);
        QCOMPARE(stage.harness.server().count("confirmpayment"), 0);
    }

    void theOrderTimeIsTheUtcPlusEightClockInMilliseconds()
    {
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(1700000000123, QTimeZone::utc());
        QCOMPARE(PaymentCommands::orderTime(at), QString("1700028800123.000000"));
    }
};

LUMEKO_TEST(PaymentServiceTest)

#include "PaymentServiceTest.moc"
