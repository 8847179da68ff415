/*
 * Loads one web page under a titled navigation bar and covers the wait with the PayLoadingView
 * indicator. viewDidLoad builds the form, starts the load and then the indicator; the first
 * loadFinished stops it. The title and address are read in viewDidLoad, so they must be set before
 * it runs.
 */
#include "core/ui/ServiceProtocalController.h"

#include "core/ui/PayLoadingView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebPage.h"
#include "ui_ServiceProtocalController.h"

ServiceProtocalController::ServiceProtocalController(QWidget* parent) : BaseViewController(parent) {}

ServiceProtocalController::~ServiceProtocalController()
{
    // The page is a child widget, deleted only after this body has run; cutting the connection
    // keeps a late loadFinished from reaching a half-destroyed controller.
    if (webView_) {
        webView_->stopLoading();
        webView_->disconnect(this);
    }
    // Frees only the struct of pointers; the widgets belong to this controller as their parent.
    delete ui_;
}

void ServiceProtocalController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    ui_ = new Ui::ServiceProtocalController;
    ui_->setupUi(this);
    webView_ = ui_->webView;
    _creatNavigation();
    // Connected before load, so that even an immediate finish is heard.
    connect(webView_, &WebPage::loadFinished, this, &ServiceProtocalController::webViewDidFinishLoad);
    webView_->load(QUrl(serviceUrlStr_));
    PayLoadingView::defaultIndicatorView()->startAnimationWithView(this);
}

void ServiceProtocalController::_creatNavigation()
{
    // The page starts under the bar: the web view's frame begins below it.
    setTitle(titleStr_);
}

void ServiceProtocalController::webViewDidFinishLoad(bool ok)
{
    Q_UNUSED(ok);
    // The first load ends the overlay, loaded or not; a failure shows nothing more.
    if (firstLoadDone_)
        return;
    firstLoadDone_ = true;
    PayLoadingView::defaultIndicatorView()->stopAnimation();
}

void ServiceProtocalController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false, animated);
}

void ServiceProtocalController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true, animated);
}

void ServiceProtocalController::resizeEvent(QResizeEvent* event)
{
    BaseViewController::resizeEvent(event);
    // viewDidLoad sets the page, so a resize before it has nothing to place. qMax keeps the height
    // from going negative in a window shorter than the bar.
    if (webView_)
        webView_->setGeometry(0, NavigationBar::fullHeight, width(), qMax(0, height() - NavigationBar::fullHeight));
}
