#include "qa/QuestionTabViewController.h"

#include "core/session/Session.h"
#include "core/shell/PagingScrollView.h"
#include "core/shell/ShellNotifications.h"
#include "core/shell/TabRootBar.h"
#include "core/ui/Look.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "qa/QuestionListPage.h"
#include "qa/QuestionTabTitleBarView.h"
#include "qa/StarRankingViewController.h"

namespace {
// The status and navigation bars above the paging area, the tab bar below it.
constexpr int barsHeight = 64;
constexpr int tabBarHeight = 49;
}

QuestionTabViewController::QuestionTabViewController()
{
    setObjectName("QuestionTabViewController");
}

void QuestionTabViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    setBackgroundColor(Look::pageGrey);
    freshPageNum_ = 1;
    const QSize screen = DeviceProfile::screenSize();
    navView_ = new QuestionTabTitleBarView;
    // Tall enough for the underline under the titles (41 points down, 3 high).
    navView_->setGeometry(0, 0, screen.width(), 44);
    navView_->setDelegate(this);
    navigationItem()->setTitleView(navView_);
    NotificationCenter::shared().addObserver(this, ShellNotifications::refreshQuestions,
                                             [this](const Notification&) { reloadPageInView(); });

    pagingArea_ = new PagingScrollView(view());
    pagingArea_->setObjectName("myCollectionView");
    pagingArea_->setGeometry(0, barsHeight, screen.width(), screen.height() - barsHeight - tabBarHeight);
    Look::setBackground(pagingArea_, Look::pageGrey);
    connect(pagingArea_, &PagingScrollView::settledOnPage, this, &QuestionTabViewController::settledOnPage);
    buildPages();
    pagingArea_->show();
}

void QuestionTabViewController::buildPages()
{
    const QSize page(pagingArea_->width(), pagingArea_->height());
    auto* content = new QWidget;
    content->setObjectName("pagingContent");
    content->resize(page.width() * 3, page.height());
    featured_ = new QuestionListPage(QuestionListPage::featured());
    fresh_ = new QuestionListPage(QuestionListPage::fresh());
    ranking_ = new StarRankingViewController;
    const QList<ViewController*> pages{featured_, fresh_, ranking_};
    for (int i = 0; i < pages.size(); ++i) {
        ViewController* child = pages.at(i);
        child->setParent(content);
        child->setParentViewController(this);
        child->setGeometry(i * page.width(), 0, page.width(), page.height());
        // Loading the featured page's view starts its first load.
        child->loadViewIfNeeded();
        child->show();
    }
    pagingArea_->setContent(content, int(pages.size()));
}

QList<ViewController*> QuestionTabViewController::appearanceChildren() const
{
    return {featured_, fresh_, ranking_};
}

void QuestionTabViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    TabRootBar::showBlue(this);
}

void QuestionTabViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    TabRootBar::showPlain(this);
}

void QuestionTabViewController::titleTapped(int tag)
{
    const int page = qBound(0, tag - QuestionTabTitleBarView::firstTag, 2);
    freshPageNum_ = page + 1;
    postFirstVisit(page);
    pagingArea_->scrollToPage(page, true);
}

void QuestionTabViewController::settledOnPage(int page)
{
    navView_->setBtnIndexValue(page);
    freshPageNum_ = page + 1;
    postFirstVisit(page);
}

void QuestionTabViewController::postFirstVisit(int page)
{
    // Each list stops listening after its first visit.
    if (page == 1)
        NotificationCenter::shared().post(QuestionTabViewController::firstShowNewQuestionsNotification);
    else if (page == 2)
        NotificationCenter::shared().post(QuestionTabViewController::firstShowStarRankingNotification);
}

void QuestionTabViewController::reloadPageInView()
{
    static const QStringList reloads{reloadFeaturedNotification, reloadNewQuestionsNotification,
                                     reloadStarRankingNotification};
    NotificationCenter::shared().post(reloads.at(qBound(1, freshPageNum_, 3) - 1));
}
