/*
 * Lists topics as cards and opens the topic page of a tapped one. A PagedList requests the pages
 * and holds the rows, and the table reads them through the data source methods, with one section
 * of one row per topic. viewDidLoad creates the table, then connects the list to it and only then
 * asks for the first page, so the outcome finds its listeners in place. Pulling the refresh header
 * starts over at the first page, and the footer loads the next.
 */
#include "feeds/TopicListViewController.h"

#include "core/lists/PagedListRefresh.h"
#include "core/net/TopicListCommands.h"
#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "core/ui/LoadingOverlays.h"
#include "core/ui/Look.h"
#include "feeds/TopicCell.h"
#include "helpers/SharedHelpers.h"
#include "platform/services/Analytics.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"

namespace {
const QString pageName = QStringLiteral("专题");
}

TopicListViewController::TopicListViewController(QWidget* parent)
    : ViewController(parent),
      topics_(new PagedList<TopicRecords::value_type>(
          this, [](int pageIndex, const PagedList<TopicRecords::value_type>::Reply& reply) {
              // The command reports back through the reply's two callbacks, so the rows go to the
              // list directly; this class hears of the outcome by the signals connected in
              // watchTopics.
              TopicListCommands::allTopics(pageIndex, reply.context(), reply.done(), reply.failed());
          }))
{
    setObjectName("ActivityViewController");
}

// The three listed screen sizes get 185 and any other gets about 204.14. The 5920.0 keeps the
// division from being cut to 204.
qreal TopicListViewController::cardHeight()
{
    if (DeviceProfile::is(320, 480) || DeviceProfile::is(320, 568) || DeviceProfile::is(375, 667))
        return 185;
    return 5920.0 / 29;
}

void TopicListViewController::viewDidLoad()
{
    setBackgroundColor(Look::pageGrey);
    const QSize screen = DeviceProfile::screenSize();
    actiTableView_ = new TableView(TableView::Style::Grouped, view());
    actiTableView_->setObjectName("actiTableView");
    // Leaves 64 free above and 49 below: on a 375 x 667 screen the table starts at 64, is 554 high
    // and ends at 618.
    actiTableView_->setGeometry(0, 64, screen.width(), screen.height() - 64 - 49);
    actiTableView_->setShowsScrollIndicator(false);
    actiTableView_->setSeparatorHidden(true);
    actiTableView_->setBackgroundColor(Look::pageGrey);
    actiTableView_->setDataSource(this);
    // cellForRow casts what it dequeues under this identifier to TopicCell, so the class
    // registered here and that cast have to change together.
    actiTableView_->registerClass<TopicCell>(TopicCell::reuseIdentifier);
    auto* header = new RefreshHeader([this]() { topics_->reloadFirstPage(); });
    SharedHelpers::setRefreshFrames(header);
    actiTableView_->setRefreshHeader(header);
    actiTableView_->setRefreshFooter(new RefreshFooter([this]() { topics_->loadNextPage(); }));
    actiTableView_->show();
    watchTopics();
    topics_->reloadFirstPage();
}

// Needs actiTableView_ to exist, as the table is handed to bind. Call it once only: a second call
// would connect the handlers again.
void TopicListViewController::watchTopics()
{
    PagedListRefresh::bind(topics_, actiTableView_, [this]() { actiTableView_->reloadData(); });
    connect(topics_, &PagedListBase::requestEnded, this, []() { LoadingOverlays::endPageLoading(); });
    // A refused first page empties the list, and the table shows it.
    connect(topics_, &PagedListBase::pageFailed, this, [this](int pageIndex, const CommandFailure& failure) {
        // Other failures, and a refusal of a later page, keep the rows already on screen. A
        // refusal at index 2, for instance, returns here.
        if (!failure.refused() || pageIndex != 0)
            return;
        // Cleared before the reload, because the table counts its sections from these same rows.
        topics_->clear();
        actiTableView_->reloadData();
    });
}

void TopicListViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    StatusBar::setHidden(false);
    if (TabBarController* tabs = tabBarController())
        tabs->setTabBarHidden(false);
    if (NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false);
    Analytics::shared().beginLogPageView(pageName);
}

void TopicListViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // The navigation controller is shared with other pages, so viewWillDisappear has to switch the
    // swipe on again after this.
    if (NavigationController* navigation = navigationController())
        navigation->setSwipeBackEnabled(false);
}

void TopicListViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    if (NavigationController* navigation = navigationController())
        navigation->setSwipeBackEnabled(true);
}

void TopicListViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    Analytics::shared().endLogPageView(pageName);
    endRefreshing();
}

void TopicListViewController::endRefreshing()
{
    PagedListRefresh::endRefreshing(actiTableView_);
}

// The section number is the topic's index in dataArray, here and in the methods below. A section
// per card lets the section headers serve as the gaps between cards.
int TopicListViewController::numberOfSections(TableView&)
{
    return int(dataArray().size());
}

int TopicListViewController::numberOfRows(TableView&, int)
{
    return 1;
}

TableViewCell* TopicListViewController::cellForRow(TableView& table, const IndexPath& path)
{
    auto* card = static_cast<TopicCell*>(table.dequeueReusableCell(TopicCell::reuseIdentifier));
    // The index is used as given, so the table has to be reloaded whenever the list gets shorter,
    // as the handler for a refused first page does.
    card->setValueForSelfCell(*dataArray().at(path.section));
    return card;
}

qreal TopicListViewController::heightForRow(TableView&, const IndexPath&)
{
    return cardHeight();
}

// The first card gets almost no space above it and later ones get 10. Three cards of 185 with
// their footers take 555 + 20.01 + 0.03 = 575.04.
qreal TopicListViewController::heightForHeader(TableView&, int section)
{
    return section == 0 ? 0.01 : 10;
}

qreal TopicListViewController::heightForFooter(TableView&, int)
{
    return 0.01;
}

void TopicListViewController::didSelectRow(TableView&, const IndexPath& path)
{
    NavigationController* navigation = navigationController();
    // A tap on a section that is no longer in the list is ignored.
    if (path.section >= dataArray().size() || !navigation)
        return;
    const TopicModel& topic = *dataArray().at(path.section);
    Analytics::shared().event(QStringLiteral("专题－%1").arg(topic.activity_note.text()));
    navigation->pushViewController(Router::open(ShellRoutes::topicPage, topic.activity_id.text(),
                                                topic.activity_note.text()),
                                   true);
}
