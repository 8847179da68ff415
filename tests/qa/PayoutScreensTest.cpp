/*
 * Checks how the earnings screen words its amounts and what an in-app purchase leaves in the
 * shared Store. A screen test builds a PushStage, which puts a navigation controller into the
 * QaStage window, then pushes the screen and waits for the dev server's balance reply before it
 * reads the labels. The Store is shared by the whole process, so a PushStage resets it both when
 * it is built and when it goes.
 */
#include "core/ui/BaseViewController.h"
#include "core/ui/MainNavigationController.h"
#include "platform/services/Store.h"
#include "qa/EarningsTileView.h"
#include "qa/EarningsViewController.h"
#include "qa/PaymentService.h"
#include "tests/qa/QaStage.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// The earnings screen pushed over a plain root: no screen of the app opens it yet. (The
// binding screen is reached from the star's answer button, in the answer wallet road test.)
struct PushStage {
    QaStage stage;
    explicit PushStage(QSize screen = {}) : stage(QStringLiteral("13800138000"), screen)
    {
        // The stage's own nav pointer is filled, so that finishTransitions() and push() work on
        // this controller.
        stage.nav = new MainNavigationController(new BaseViewController);
        stage.window.setRootViewController(stage.nav);
        stage.finishTransitions();
        Store::shared().reset();
    }
    // This body runs before the stage member is destroyed, so the Store is already reset when
    // ~QaStage settles what is pending and resets PaymentService.
    ~PushStage() { Store::shared().reset(); }
    template <typename Screen> Screen* push()
    {
        auto* screen = new Screen;
        stage.nav->pushViewController(screen, false);
        stage.finishTransitions();
        return screen;
    }
};
}

class PayoutScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void amountsShowInYuan_data()
    {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<QString>("shown");
        // A yuan is 100 fen: 12345 / 100 is 123.45, shown with two decimals.
        QTest::newRow("12345") << "12345"
                               << "￥ 123.45";
        QTest::newRow("0") << "0"
                           << "￥ 0.00";
        // Text that is no number counts as zero instead of showing through.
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

    void disabledPaymentsBuyNothing()
    {
        PushStage p;
        // Set after the stage is built, because the PushStage constructor resets the Store.
        Store::shared().setPaymentsAllowed(false);
        PaymentService::shared().invokeInAppPurchases();
        p.stage.harness.settle();
        QCOMPARE(Store::shared().paymentCount(), 0);
        QVERIFY(
            p.stage.harness.waitFor([&] { return p.stage.alertTexts().contains("您的手机没有打开程序内付费购买"); }));
    }

    void aBoughtCoinIsLeftUnfinished()
    {
        PushStage p;
        PaymentService::shared().invokeInAppPurchases();
        QVERIFY(p.stage.harness.waitFor([] { return Store::shared().paymentCount() == 1; }));
        // The first payment is in; settling gives a second one time to show, which the size check
        // below would catch.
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
    }
};

LUMEKO_TEST(PayoutScreensTest)

#include "PayoutScreensTest.moc"
