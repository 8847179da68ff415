/*
 * Runs a single web page screen from load to teardown. viewDidLoad creates the form, sets the
 * title, connects loadFinished, then starts the load and the page-loading overlay; the first
 * finish ends the overlay. The appear and disappear hooks switch the navigation bar on and off
 * around the screen.
 */
#include "core/ui/WebPageViewController.h"

#include "core/ui/LoadingOverlays.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebPage.h"
#include "ui_WebPageViewController.h"

WebPageViewController::WebPageViewController(QWidget* parent) : BaseViewController(parent) {}

WebPageViewController::~WebPageViewController()
{
    // The page outlives this body, as the base class deletes child widgets later. Disconnecting
    // here keeps its signals from a controller whose members are already gone.
    if (webView_) {
        webView_->stopLoading();
        webView_->disconnect(this);
    }
}

void WebPageViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    ui_ = std::make_unique<Ui::WebPageViewController>();
    ui_->setupUi(this);
    webView_ = ui_->webView;
    setUpNavigation();
    // Must precede load, or a finish reported at once would leave the overlay up.
    connect(webView_, &WebPage::loadFinished, this, &WebPageViewController::webViewDidFinishLoad);
    // The address is read only here; setting it after viewDidLoad does not load another page.
    webView_->load(QUrl(serviceUrlStr_));
    LoadingOverlays::showPageLoading(this);
}

void WebPageViewController::setUpNavigation()
{
    // The page starts under the bar: the web view's frame begins below it.
    setTitle(titleStr_);
}

void WebPageViewController::webViewDidFinishLoad(bool ok)
{
    Q_UNUSED(ok);
    // The first load ends the overlay, loaded or not; a failure shows nothing more.
    if (firstLoadDone_)
        return;
    // Later loads in the same page then leave the overlay alone.
    firstLoadDone_ = true;
    LoadingOverlays::endPageLoading();
}

void WebPageViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false, animated);
}

void WebPageViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true, animated);
}

void WebPageViewController::resizeEvent(QResizeEvent* event)
{
    BaseViewController::resizeEvent(event);
    // Null until viewDidLoad has run. The page fills what the bar leaves, and its height stops at
    // 0 when the screen is shorter than the bar.
    if (webView_)
        webView_->setGeometry(0, NavigationBar::fullHeight, width(), qMax(0, height() - NavigationBar::fullHeight));
}
