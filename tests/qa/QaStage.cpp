/*
 * Builds the window the Q&A tests act on and turns a user's gestures into driver calls. The order
 * of construction matters: the screen size is chosen while the members are initialised, then the
 * constructor body installs the fake engine, resets the pay object, signs in and shows the window.
 * The openers fill nav, and finishTransitions() moves the harness clock on so that a test sees the
 * screen at rest. The remaining methods read back recorded requests, visible alerts and the
 * presented screen.
 */
#include "tests/qa/QaStage.h"

#include "core/ui/BaseViewController.h"
#include "platform/media/FakeMediaEngine.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "qa/PaymentService.h"
#include "qa/QuestionDetailViewController.h"
#include "qa/QuestionTabViewController.h"

#include <QTest>

namespace {
// The window takes the screen's size when it is made: the size is chosen before.
bool chooseScreen(QSize screen)
{
    // A default QSize is -1x-1 and so invalid: the profile then keeps the size it had.
    if (screen.isValid())
        DeviceProfile::setScreenSize(screen);
    return screen.isValid();
}
}

QaStage::QaStage(const QString& mobile, QSize screen) : screenChosen_(chooseScreen(screen))
{
    FakeMediaEngine::install();
    PaymentService::shared().reset();
    if (!mobile.isEmpty())
        harness.signIn(mobile);
    window.show();
}

QaStage::~QaStage()
{
    // Pending work runs out while the fake engine is still installed.
    harness.settle();
    PaymentService::shared().reset();
    FakeMediaEngine::uninstall();
}

void QaStage::addGrabScreens()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("375x667") << QSize(375, 667);
    QTest::newRow("320x480") << QSize(320, 480);
}

QuestionTabViewController* QaStage::openTab()
{
    auto* root = new QuestionTabViewController;
    nav = new MainNavigationController(root);
    window.setRootViewController(nav);
    finishTransitions();
    return root;
}

QuestionDetailViewController* QaStage::openDetail(const QString& questionId)
{
    // A second call reuses the stack, so its detail lies over the first one.
    if (!nav) {
        nav = new MainNavigationController(new BaseViewController);
        window.setRootViewController(nav);
    }
    auto* detail = new QuestionDetailViewController(questionId);
    nav->pushViewController(detail, false);
    finishTransitions();
    return detail;
}

void QaStage::finishTransitions()
{
    // The sum covers a push and a presentation even when one follows the other.
    harness.advance(NavigationController::transitionMs + Window::presentMs);
    if (nav)
        nav->finishTransition();
}

void QaStage::pullUp(TableView* table)
{
    table->scrollBy(100000);
}

void QaStage::pullDown(TableView* table)
{
    table->scrollBy(-100000);
    // A point 20 below the table's top edge, in window coordinates because the driver works on the
    // window.
    const QPoint top = table->mapTo(&window, QPoint(table->width() / 2, 20));
    driver.drag(top, top + QPoint(0, 200));
    harness.advance(ScrollView::springMs);
}

bool QaStage::tap(QWidget* widget)
{
    const bool tapped = driver.tap(widget);
    finishTransitions();
    return tapped;
}

QStringList QaStage::pagesAsked(const QString& command) const
{
    QStringList pages;
    for (const auto& request : const_cast<TestHarness&>(harness).server().received(command))
        pages.append(request.envelope.value("info").toMap().value("page_index").toString());
    return pages;
}

QVariantMap QaStage::lastInfo(const QString& command) const
{
    const auto request = const_cast<TestHarness&>(harness).server().last(command);
    return request ? request->envelope.value("info").toMap() : QVariantMap();
}

QStringList QaStage::alertTexts() const
{
    QStringList texts;
    for (const AlertSpec& alert : AlertCenter::shared().visible())
        texts.append(alert.message);
    return texts;
}

QString QaStage::presentedScreen() const
{
    auto* presented = qobject_cast<NavigationController*>(window.presentedViewController());
    // Empty when nothing is presented, when that is no navigation controller, or when it has no
    // root.
    return presented && presented->rootViewController() ? presented->rootViewController()->objectName() : QString();
}
