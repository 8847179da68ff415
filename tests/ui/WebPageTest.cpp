/*
 * Drives the web page screen through a real window and navigation stack, with the harness's server
 * standing in for the site. Each test creates the harness, sets out what the server will answer,
 * then builds an App and pushes the page over a screen that hides the navigation bar. Loading is
 * asynchronous, so a test waits on the web view's isLoading() before it looks at text or address.
 * The loading overlay and the alerts are reached through static calls, not through the page, so
 * they are checked separately from it.
 */
#include "core/ui/BaseViewController.h"
#include "core/ui/LoadingOverlays.h"
#include "core/ui/WebPageViewController.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

namespace {
// Stands for the login screen: no navigation bar of its own.
class BarlessScreen : public BaseViewController {
    Q_OBJECT
protected:
    void viewWillAppear(bool animated) override
    {
        // Hiding is done on each appearance rather than once at construction, so the bar is hidden
        // again when a screen pushed above this one is popped.
        BaseViewController::viewWillAppear(animated);
        navigationController()->setNavigationBarHidden(true);
    }
};

// One link for each case the first test taps: a relative path, which resolves against the page's
// own address and so stays on the test server, and two schemes the page must not follow.
const char* agreement = R"page(<html><head><meta charset="utf-8"><title>协议</title></head><body>
<h2>卢米可用户协议</h2><p>欢迎使用卢米可。</p>
<p><a href="/protocol/manage.html">社区管理规则</a></p>
<p><a href="tel:4000000000">客服电话</a></p>
<p><a href="javascript:alert(1)">脚本</a></p>
</body></html>)page";

// The sentence in the paragraph does not occur in the agreement, so finding it shows that the
// second page has replaced the first.
const char* rules = R"(<html><body><h2>卢米可社区管理规则</h2><p>请文明发言。</p></body></html>)";

// The path is joined straight to the host, so it must start with a slash.
QString webAddress(const QString& path)
{
    return "http://" + Configuration::value("server/web_host") + path;
}

// The point on the window where a link's text is drawn.
QPoint linkPoint(WebPage* page, Window* window, const QString& text)
{
    // find() gives the first match, so the text must be on the page and must not occur before the
    // link.
    const QTextCursor found = page->document()->find(text);
    QTextCursor middle(page->document());
    // A match from position 20 to 24 gives 22, a point inside the link rather than at its edge,
    // where a tap could miss.
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    const QRect box = page->cursorRect(middle);
    // cursorRect() answers in viewport coordinates, so the mapping has to start from the viewport
    // and not from the page widget around it.
    return page->viewport()->mapTo(window, box.center());
}

// Members are initialised in the order they are declared: login has to stand before nav, which
// takes it as its root, and window before driver, which keeps its address.
struct App {
    Window window;
    BarlessScreen* login = new BarlessScreen;
    NavigationController* nav = new NavigationController(login);
    ScreenDriver driver{&window};
    App()
    {
        window.setRootViewController(nav);
        window.show();
    }
    WebPageViewController* openAgreement(const QString& path = QStringLiteral("/protocol/xieyi.html"))
    {
        auto* page = new WebPageViewController;
        // Title and address are set before the push, because the load is already under way when
        // pushViewController returns.
        page->setTitleStr(QStringLiteral("卢米可用户协议"));
        page->setServiceUrlStr(webAddress(path));
        nav->pushViewController(page, true);
        return page;
    }
};
}

class WebPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadsFollowsHttpInPlaceAndIgnoresOtherSchemes()
    {
        TestHarness harness;
        harness.server().putPage("/protocol/xieyi.html", agreement);
        harness.server().putPage("/protocol/manage.html", rules);
        App app;
        // Checked first so that the visible bar found after the transition is known to be the page
        // screen's doing.
        QVERIFY(app.nav->isNavigationBarHidden());
        WebPageViewController* page = app.openAgreement();
        QVERIFY(LoadingOverlays::pageLoading());
        harness.advance(NavigationController::transitionMs);
        QVERIFY(!app.nav->isNavigationBarHidden());
        QVERIFY(harness.waitFor([&]() { return !page->webView()->isLoading(); }));
        QVERIFY(!LoadingOverlays::pageLoading());
        QVERIFY(page->webView()->toPlainText().contains(QStringLiteral("欢迎使用卢米可")));
        const QSize screenSize = DeviceProfile::screenSize();
        // The view starts 64 down and takes the rest of the height: on a screen of 320 by 568 it
        // would be 320 by 504.
        QCOMPARE(page->webView()->geometry(), QRect(0, 64, screenSize.width(), screenSize.height() - 64));
        TestHarness::grab(&app.window, "web-page");

        // Another scheme: nothing happens.
        app.driver.tapAt(linkPoint(page->webView(), &app.window, QStringLiteral("客服电话")));
        app.driver.tapAt(linkPoint(page->webView(), &app.window, QStringLiteral("脚本")));
        // Two recorded links prove that both taps hit their targets; without this the unchanged
        // address below would also pass if the taps had missed.
        QCOMPARE(page->webView()->ignoredLinks().size(), 2);
        QVERIFY(!page->webView()->isLoading());
        QCOMPARE(page->webView()->url().path(), QStringLiteral("/protocol/xieyi.html"));

        // An http link opens in the same screen. Whether its answer is still under way after
        // the tap depends on the loopback's speed; that the tap started the load does not.
        QSignalSpy started(page->webView(), &WebPage::loadStarted);
        app.driver.tapAt(linkPoint(page->webView(), &app.window, QStringLiteral("社区管理规则")));
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.first().first().toUrl().path(), QStringLiteral("/protocol/manage.html"));
        QVERIFY(harness.waitFor([&]() { return !page->webView()->isLoading(); }));
        QCOMPARE(page->webView()->url().path(), QStringLiteral("/protocol/manage.html"));
        QVERIFY(page->webView()->toPlainText().contains(QStringLiteral("请文明发言")));
        // The same controller is still on top, so the link replaced the content and did not push a
        // second screen.
        QCOMPARE(app.nav->topViewController(), page);

        // Back leaves the screen, not the page, and the bar goes with it.
        QVERIFY(app.driver.tap("backControl"));
        harness.advance(NavigationController::transitionMs);
        QCOMPARE(app.nav->topViewController(), app.login);
        QVERIFY(app.nav->isNavigationBarHidden());
    }

    // A served page may name any address for its pictures; none of the device's own files is
    // ever read for it, by a file address or by a bare path.
    void aPageReadsNoLocalFile()
    {
        TestHarness harness;
        const QString secret = Sandbox::documents() + "/secret.txt";
        QFile file(secret);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not for pages");
        file.close();
        // The same file is named twice, once as a file address and once as a bare path without a
        // scheme, since the two resolve differently.
        const QString html = QStringLiteral("<html><body><p>图</p><img src=\"%1\"><img src=\"%2\"></body></html>")
                                 .arg(QUrl::fromLocalFile(secret).toString(), secret);
        harness.server().putPage("/protocol/xieyi.html", html);
        App app;
        WebPageViewController* page = app.openAgreement();
        QVERIFY(harness.waitFor([&]() { return !page->webView()->isLoading(); }));
        QVERIFY(page->webView()->toPlainText().contains(QStringLiteral("图")));
        QTextDocument* document = page->webView()->document();
        // Asking a document for a resource it has not kept makes it try to load it, so these two
        // checks exercise the loader as well as what the page left behind.
        QVERIFY(!document->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(secret)).isValid());
        QVERIFY(!document->resource(QTextDocument::ImageResource, QUrl(secret)).isValid());
    }

    // Nothing is put at this path, so the load fails. The failure must end the overlay, leave the
    // page blank and raise no alert.
    void failedPageStopsTheOverlayQuietly()
    {
        TestHarness harness;
        App app;
        WebPageViewController* page = app.openAgreement("/protocol/gone.html");
        QVERIFY(harness.waitFor([&]() { return !page->webView()->isLoading(); }));
        harness.settle();
        QVERIFY(!LoadingOverlays::pageLoading());
        QCOMPARE(page->webView()->toPlainText(), QString());
        QVERIFY(AlertCenter::shared().visible().isEmpty());
    }

    void closingWhileLoadingReportsNothing()
    {
        TestHarness harness;
        harness.server().putPage("/protocol/xieyi.html", agreement);
        App app;
        WebPageViewController* page = app.openAgreement();
        // The test means something only if the answer is still outstanding when the screen is
        // closed.
        QVERIFY(page->webView()->isLoading());
        app.nav->popViewController(false);
        // Runs pending deleteLater() calls now instead of at the next turn of the event loop, so a
        // screen released that way is gone before its answer comes. The page pointer must not be
        // used after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(harness.waitUntilQuiet());
        LoadingOverlays::endPageLoading();
    }
};

// Classes with Q_OBJECT are defined in this source and not in a header, so their moc output has to
// be included at its end.
LUMEKO_TEST(WebPageTest)
#include "WebPageTest.moc"
