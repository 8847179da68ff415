#include "core/ui/BaseViewController.h"
#include "core/ui/MainNavigationController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/SocialClient.h"
#include "platform/services/Store.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "qa/EarningsTileView.h"
#include "qa/EarningsViewController.h"
#include "qa/PaymentService.h"
#include "qa/WeChatBindingViewController.h"
#include "tests/qa/QaStage.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// A screen pushed over a plain root, as an opener would.
struct PushStage {
    QaStage stage;
    explicit PushStage(QSize screen = {}) : stage(QStringLiteral("13800138000"), screen)
    {
        stage.nav = new MainNavigationController(new BaseViewController);
        stage.window.setRootViewController(stage.nav);
        stage.finishTransitions();
        SocialClient::shared().reset();
        Store::shared().reset();
        NotificationCenter::defaultCenter().clearPosted();
    }
    ~PushStage()
    {
        SocialClient::shared().reset();
        Store::shared().reset();
    }
    template <typename Screen> Screen* push()
    {
        auto* screen = new Screen;
        stage.nav->pushViewController(screen, false);
        stage.finishTransitions();
        return screen;
    }
    QStringList alertTitles() const
    {
        QStringList titles;
        for (const AlertSpec& alert : AlertCenter::shared().visible())
            titles.append(alert.title);
        return titles;
    }
};

SocialAccount weChatAccount(const QVariant& uid)
{
    return {QString(), QStringLiteral("微信跑友"),  uid,
            QString(), QStringLiteral("wxu-10001"), QStringLiteral("wxo-10001")};
}
}

class PayoutScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void amountsShowInYuan_data()
    {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<QString>("shown");
        QTest::newRow("12345") << "12345"
                               << "￥ 123.45";
        QTest::newRow("0") << "0"
                           << "￥ 0.00";
        QTest::newRow("not a number") << "abc"
                                      << "￥ 0.00";
    }
    void amountsShowInYuan()
    {
        QFETCH(QString, fen);
        QFETCH(QString, shown);
        QCOMPARE(EarningsTileView::amountText(fen), shown);
    }

    void theEarningsComeFromTheServer()
    {
        PushStage p;
        auto* earnings = p.push<EarningsViewController>();
        QVERIFY(p.stage.harness.waitForReplies("usermoneybalance"));
        QCOMPARE(earnings->wealthRevenueBackView()->wealthLabel()->text(), QString("￥ 123.45"));
        QCOMPARE(earnings->wealthExpenditureBackView()->wealthLabel()->text(), QString("￥ 6.00"));
    }

    void aBindingAlertsPopsAndTellsTheQaScreen()
    {
        PushStage p;
        SocialClient::shared().scriptLogin(SocialClient::WechatSession, SocialClient::success,
                                           weChatAccount(QStringLiteral("wxo-10001")));
        auto* binding = p.push<WeChatBindingViewController>();
        p.stage.tap(binding->wechatBangDingBtn());
        QVERIFY(
            p.stage.harness.waitFor([] { return NotificationCenter::defaultCenter().postCount("bangDingWechat"); }));
        QCOMPARE(p.stage.lastInfo("bindingwechat"),
                 (QVariantMap{{"login_name_id", "wxu-10001"},
                              {"weixin_open_id", "wxo-10001"},
                              {"weixin_union_id", "wxu-10001"}}));
        QCOMPARE(p.stage.nav->viewControllers().size(), 1);
        QVERIFY(p.stage.harness.waitFor([&] { return p.alertTitles().contains("恭喜，绑定成功"); }));
    }

    void anAccountWithoutATextIdSendsNothing()
    {
        PushStage p;
        SocialClient::shared().scriptLogin(SocialClient::WechatSession, SocialClient::success, weChatAccount(42));
        auto* binding = p.push<WeChatBindingViewController>();
        p.stage.tap(binding->wechatBangDingBtn());
        p.stage.harness.settle();
        QCOMPARE(p.stage.harness.server().count("bindingwechat"), 0);
        QCOMPARE(p.stage.nav->viewControllers().size(), 2);
    }

    void disabledPaymentsBuyNothing()
    {
        PushStage p;
        Store::shared().setPaymentsAllowed(false);
        PaymentService::instance().invokeInAppPurchases();
        p.stage.harness.settle();
        QCOMPARE(Store::shared().paymentCount(), 0);
        QVERIFY(
            p.stage.harness.waitFor([&] { return p.stage.alertTexts().contains("您的手机没有打开程序内付费购买"); }));
    }

    void aBoughtCoinIsLeftUnfinished()
    {
        PushStage p;
        PaymentService::instance().invokeInAppPurchases();
        QVERIFY(p.stage.harness.waitFor([] { return Store::shared().paymentCount() == 1; }));
        p.stage.harness.settle();
        QCOMPARE(Store::shared().transactions().size(), 1);
        QCOMPARE(Store::shared().transactions().constFirst().productIdentifier, QString("ccom.quorva.lumekai.bobi"));
        QVERIFY(Store::shared().finishedTransactions().isEmpty());
    }

    void grabs_data() { QaStage::addGrabScreens(); }
    void grabs()
    {
        QFETCH(QSize, screen);
        const QString size = QString("%1x%2").arg(screen.width()).arg(screen.height());
        PushStage p(screen);
        p.push<EarningsViewController>();
        QVERIFY(p.stage.harness.waitForReplies("usermoneybalance"));
        p.stage.harness.settle();
        QVERIFY(!TestHarness::grab(&p.stage.window, "earnings-" + size).isEmpty());
        p.push<WeChatBindingViewController>();
        QVERIFY(!TestHarness::grab(&p.stage.window, "wechat-binding-" + size).isEmpty());
    }
};

LUMEKO_TEST(PayoutScreensTest)

#include "PayoutScreensTest.moc"
