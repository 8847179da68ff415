/*
 * Tests what can lie over a screen: toasts, icon alerts, the page loading view and the blocking
 * spinner. A screen with one button that counts its taps sits underneath, so a covering view
 * proves itself by leaving the count unchanged. Time is advanced by the harness, which lets expiry
 * be checked to the millisecond. Toasts and loading overlays are reached through static functions,
 * so their state is shared and not tied to one window.
 */
#include "core/ui/BaseViewController.h"
#include "core/ui/IconAlertView.h"
#include "core/ui/LoadingOverlays.h"
#include "core/ui/MainNavigationController.h"
#include "core/ui/PageLoadingView.h"
#include "core/ui/Toast.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/ImageSequenceView.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
// A screen with one button to tap through whatever lies over it.
class ButtonScreen : public BaseViewController {
    Q_OBJECT
public:
    // Null until viewDidLoad has run, so a test may use it only once the app's window has been set
    // up.
    QPushButton* button = nullptr;
    int taps = 0;

protected:
    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        setTitle("列表");
        button = new QPushButton("刷新", this);
        button->setObjectName("refreshButton");
        button->setGeometry(20, 100, 120, 44);
        QObject::connect(button, &QPushButton::clicked, this, [this]() { ++taps; });
    }
};

struct OverlaysApp {
    // Comes before the driver, which keeps the window's address.
    Window window;
    ButtonScreen* screen = new ButtonScreen;
    ScreenDriver driver{&window};
    OverlaysApp()
    {
        window.setRootViewController(new MainNavigationController(screen));
        window.show();
    }
};

}

class OverlaysTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void toastIsGoneAfterTwoSeconds()
    {
        TestHarness harness;
        OverlaysApp app;
        Toast::show(QStringLiteral("保存成功"));
        QCOMPARE(Toast::visibleToasts().size(), 1);
        QLabel* toast = Toast::visibleToasts().constFirst();
        const QSize screen = app.window.size();
        // Centred in the window: at a width of 320, for example, the left edge would be (320 -
        // 300) / 2 = 10.
        QCOMPARE(toast->geometry(), QRect((screen.width() - 300) / 2, (screen.height() - 42) / 2, 300, 42));
        QCOMPARE(toast->property("tag").toInt(), 244);
        TestHarness::grab(&app.window, "toast-dark");
        // One millisecond short of the limit the toast is still there; the next step reaches 2000
        // and removes it.
        harness.advance(1999);
        QCOMPARE(Toast::visibleToasts().size(), 1);
        harness.advance(1);
        QVERIFY(Toast::visibleToasts().isEmpty());
    }

    void firstToastToExpireTakesTheOthersButNothingElse()
    {
        TestHarness harness;
        OverlaysApp app;
        // A plain label that is a direct child of the window, so removing toasts must not sweep it
        // up too.
        auto* ownLabel = new QLabel("not a toast", &app.window);
        ownLabel->show();
        Toast::show(QStringLiteral("第一条"));
        harness.advance(500);
        Toast::showIconAlert(QStringLiteral("第二条"));
        QCOMPARE(Toast::visibleToasts().size(), 2);
        // This reaches 2000 ms for the first toast but only 1500 for the second, and both go.
        harness.advance(1500);
        QVERIFY(Toast::visibleToasts().isEmpty());
        QVERIFY(app.window.findChildren<QLabel*>(Qt::FindDirectChildrenOnly).contains(ownLabel));
        // Runs past 2500 ms, where the second toast's own time would end, to show that nothing
        // goes wrong when it is already gone.
        harness.advance(1000);
    }

    void lightToastIsTwentyPointsWiderThanItsText()
    {
        TestHarness harness;
        OverlaysApp app;
        QFont font;
        // Must equal the toast's own 15 pixel font, or the measured width would not match.
        font.setPixelSize(15);
        const QString text = QStringLiteral("已复制到剪贴板");
        Toast::showIconAlert(text);
        QLabel* toast = Toast::visibleToasts().constFirst();
        const int w = QFontMetrics(font).horizontalAdvance(text);
        QCOMPARE(toast->width(), w + 20);
        QCOMPARE(toast->height(), 60);
        QCOMPARE(toast->font().pixelSize(), 15);
        TestHarness::grab(&app.window, "toast-light");
        // Lets the first toast expire, so that constFirst() below finds the long one.
        harness.advance(2000);
        // Wider than the screen: still centred, and the text keeps its size.
        const QString longText = QString("很长的提示").repeated(8);
        Toast::showIconAlert(longText);
        toast = Toast::visibleToasts().constFirst();
        QVERIFY(toast->width() > app.window.width());
        // Halving odd widths in whole numbers can shift the centre by one, hence the tolerance.
        QVERIFY(qAbs(toast->x() + toast->width() / 2 - app.window.width() / 2) <= 1);
        QCOMPARE(toast->font().pixelSize(), 15);
    }

    void loadingOverlaySwallowsTouches()
    {
        TestHarness harness;
        OverlaysApp app;
        LoadingOverlays::showPageLoading(app.screen);
        app.driver.tap(app.screen->button);
        QCOMPARE(app.screen->taps, 0);
        auto* frames = LoadingOverlays::pageLoading()->findChild<ImageSequenceView*>("loadingCircle");
        QVERIFY(frames->isAnimating());
        QCOMPARE(frames->size(), QSize(110, 110));
        // Centred on the window, to the half point that whole points allow.
        QVERIFY((frames->mapTo(&app.window, frames->rect().center()) - app.window.rect().center()).manhattanLength()
                <= 2);
        // The starting frame is read, not assumed to be 0.
        const int first = frames->currentFrame();
        // Four frames share a cycle, so a quarter of it is one frame; the extra tick makes sure
        // the change has been drawn. The modulo covers the step from frame 3 back to 0.
        harness.advance(PageLoadingView::cycleMs / 4 + ClockAnimation::tickMs);
        QCOMPARE(frames->currentFrame(), (first + 1) % 4);
        TestHarness::grab(&app.window, "loading-overlay");
        LoadingOverlays::endPageLoading();
        QVERIFY(!LoadingOverlays::pageLoading());
        app.driver.tap(app.screen->button);
        QCOMPARE(app.screen->taps, 1);
    }

    void hostlessOverlayEndsOnATap()
    {
        TestHarness harness;
        OverlaysApp app;
        LoadingOverlays::showPageLoading(nullptr);
        // A QPointer turns null when its object is deleted, which is how the test sees the overlay
        // go.
        QPointer<PageLoadingView> overlay = LoadingOverlays::pageLoading();
        app.driver.tapAt(QPoint(app.window.width() - 20, app.window.height() - 20));
        // The overlay's deletion is deferred, so it has to be flushed before the pointer is
        // checked.
        TestHarness::flushDeletes();
        QVERIFY(!overlay);
        QCOMPARE(app.screen->taps, 0);
        QVERIFY(!LoadingOverlays::pageLoading());
    }

    void iconAlertOncePerHost()
    {
        TestHarness harness;
        OverlaysApp app;
        Toast::showIconAlert(app.screen);
        harness.advance(1000);
        // Asked for again halfway through, the host keeps its one alert, and the second call does
        // not extend it: it is gone 1000 ms later, at 2000 in total.
        Toast::showIconAlert(app.screen);
        const auto alerts = app.screen->findChildren<IconAlertView*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.first()->geometry(),
                 QRect((app.screen->width() - 115) / 2, (app.screen->height() - 115) / 2, 115, 115));
        QVERIFY(!alerts.first()->showAlertImgView()->pixmap().isNull());
        harness.advance(1000);
        QVERIFY(app.screen->findChildren<IconAlertView*>().isEmpty());
    }

    void blockingSpinnerIsSingleAndBlocksEverything()
    {
        TestHarness harness;
        OverlaysApp app;
        LoadingOverlays::startBlockingSpinner(app.screen);
        // Starts are not counted. The second adds no box, and the single stop further down ends
        // the spinner.
        LoadingOverlays::startBlockingSpinner(app.screen);
        QCOMPARE(app.screen->findChildren<QWidget*>("spinnerBox").size(), 1);
        QWidget* box = app.screen->findChild<QWidget*>("spinnerBox");
        // The box is 80 high but placed as if it were 115, so its centre lies about 17 points
        // above the middle of the screen.
        QCOMPARE(box->geometry(), QRect((app.screen->width() - 80) / 2, (app.screen->height() - 115) / 2, 80, 80));
        app.driver.tap(app.screen->button);
        app.driver.tap(app.driver.find("backControl"));
        QCOMPARE(app.screen->taps, 0);
        LoadingOverlays::stopBlockingSpinner();
        QVERIFY(!LoadingOverlays::isSpinning());
        QVERIFY(!app.screen->findChild<QWidget*>("spinnerBox"));
        app.driver.tap(app.screen->button);
        QCOMPARE(app.screen->taps, 1);
        // Shows that a stopped spinner can be started again.
        LoadingOverlays::startBlockingSpinner(app.screen);
        QVERIFY(LoadingOverlays::isSpinning());
        LoadingOverlays::stopBlockingSpinner();
        // A stop with nothing to stop is harmless.
        LoadingOverlays::stopBlockingSpinner();
    }
};

LUMEKO_TEST(OverlaysTest)
#include "OverlaysTest.moc"
