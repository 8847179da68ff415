/*
 * Runs a search page with two tabs over one text box, keeping a separate paged list for users and
 * for topics. Searches, paging, row counts and the empty-result text all go through shownList(),
 * which picks the list from searchType_, so that field decides what the table shows. Page requests
 * read the box's text, and the lists' signals, wired in watch(), bring the outcome back to the
 * table. The title view has to exist before the first load, and a change of searchType_ has to be
 * followed by a table reload.
 */
#include "feeds/SearchViewController.h"

#include "core/lists/PagedListRefresh.h"
#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "core/ui/LargeTouchButton.h"
#include "core/ui/LoadingButton.h"
#include "core/ui/Look.h"
#include "feeds/ListedUserFollow.h"
#include "feeds/UserSearchTableViewCell.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextWrap.h"
#include "shared/SharedRoutes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Tab buttons carry this base plus their index, so 10000 is the first tab and 10001 the second;
// buttonClick() subtracts it again.
constexpr int usersTag = 10000;
constexpr int tabBarTop = 64;
constexpr int tabBarHeight = 50;
const QString topicCellIdentifier = QStringLiteral("topicCell");

struct Tab {
    const char* placeholder;
    const char* noResult;
};
// Index 0 is users and 1 is topics. The titles in makeTabs() and the index tests in buttonClick()
// and showNoResult() rely on the same order.
const Tab tabs[] = {{"搜索用户", "未搜到相关人员"}, {"搜索专题", "未搜到相关活动"}};
}

// Both request lambdas read textSea_ when a page is asked for, not here, where it is still null.
// No page may therefore be requested before makeTitleView() has made the box.
SearchViewController::SearchViewController(QWidget* parent)
    : ViewController(parent),
      users_(new PagedList<ListedUsers::value_type>(
          this,
          [this](int pageIndex, const PagedList<ListedUsers::value_type>::Reply& reply) {
              SearchCommands::users(textSea_->text(), pageIndex, reply.context(), reply.done(), reply.failed());
          })),
      topics_(new PagedList<TopicRecords::value_type>(
          this, [this](int pageIndex, const PagedList<TopicRecords::value_type>::Reply& reply) {
              SearchCommands::topics(textSea_->text(), pageIndex, reply.context(), reply.done(), reply.failed());
          }))
{
    setObjectName("SearchInterFaceViewController");
}

SearchViewController::~SearchViewController() = default;

// The load comes last because it needs the text box from makeTitleView() and the list connections
// that makeTable() sets up through watch(). The box is empty at this point, so the first request
// goes out with an empty search text.
void SearchViewController::viewDidLoad()
{
    navigationItem()->setHidesBackButton(true);
    setBackgroundColor(Look::pageGrey);
    makeTitleView();
    makeTabs();
    makeTable();
    searchType_ = Users;
    loadLatestData();
}

// Box and close button share the screen width: at 375 the box ends at 315 and the button spans 330
// to 352.
void SearchViewController::makeTitleView()
{
    const int w = DeviceProfile::screenSize().width();
    auto* title = new QWidget;
    title->setObjectName("searchTitleView");
    title->resize(w, 44);
    Look::setFill(title, Qt::white);
    auto* box = new QWidget(title);
    box->setObjectName("searchBox");
    box->setGeometry(0, 4, w - 60, 35);
    Look::setPanel(box, Look::pageGrey, 5);
    auto* searchButton = new LargeTouchButton(box);
    searchButton->setObjectName("searchButton");
    searchButton->setGeometry(5, 10, 18, 18);
    // Bare icons: the platform's button frame would box them in.
    Look::setTransparentButton(searchButton);
    Look::setButtonImage(searchButton, "1.5vchazhaoda.svg", ImageAssets::svg("1.5vchazhaoda.svg", QSize(18, 18)));
    textSea_ = new QLineEdit(box);
    textSea_->setObjectName("textSea");
    textSea_->setGeometry(30, 6, box->width() - 30, 25);
    textSea_->setPlaceholderText(QString::fromUtf8(tabs[0].placeholder));
    textSea_->setFrame(false);
    Look::setTextLook(textSea_, {.text = Look::slate, .background = Look::pageGrey, .pixelSize = 14});
    auto* close = new LargeTouchButton(title);
    close->setObjectName("closeButton");
    close->setGeometry(w - 45, 9, 22, 22);
    Look::setTransparentButton(close);
    Look::setButtonImage(close, "1.5vguanbizhong.svg", ImageAssets::svg("1.5vguanbizhong.svg", QSize(22, 22)));
    // The return key and the search icon share this. Only the selected tab is searched; the other
    // one picks up the new text when buttonClick() loads it.
    const auto searchNow = [this]() {
        textSea_->clearFocus();
        loadLatestData();
    };
    connect(textSea_, &QLineEdit::returnPressed, this, searchNow);
    connect(searchButton, &QPushButton::clicked, this, searchNow);
    connect(close, &QPushButton::clicked, this, &SearchViewController::closeAction);
    navigationItem()->setTitleView(title);
}

void SearchViewController::makeTabs()
{
    const int w = DeviceProfile::screenSize().width();
    btnview_ = new QWidget(view());
    btnview_->setObjectName("btnview");
    btnview_->setGeometry(0, tabBarTop, w, tabBarHeight);
    Look::setFill(btnview_, Qt::white);
    const QStringList titles{QStringLiteral("用户"), QStringLiteral("专题")};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(titles[i], btnview_);
        // buttonClick() finds the buttons again by this name to recolour them, so the two patterns
        // must stay the same.
        button->setObjectName(QStringLiteral("searchTab%1").arg(usersTag + i));
        button->setGeometry(i * w / 2, 10, w / 2, 30);
        Look::setButtonLook(button, {.text = i == 0 ? Look::searchTabBlue : QColor(Qt::lightGray), .pixelSize = 17});
        connect(button, &QPushButton::clicked, this, [this, i]() { buttonClick(usersTag + i); });
    }
    btnLineView_ = new QWidget(btnview_);
    btnLineView_->setObjectName("btnLineView");
    // The 3 pixel line starts at 47 and so ends flush with the 50 pixel bar. buttonClick() slides
    // it at the same height.
    btnLineView_->setGeometry(0, 47, w / 2, 3);
    Look::setFill(btnLineView_, Look::searchTabBlue);
    btnview_->show();
}

void SearchViewController::makeTable()
{
    const QSize screen = DeviceProfile::screenSize();
    searchTable_ = new TableView(TableView::Style::Grouped, view());
    searchTable_->setObjectName("searchTable");
    // The 114 is tabBarTop plus tabBarHeight, 64 + 50, written out; it has to follow if either
    // constant changes.
    searchTable_->setGeometry(0, tabBarTop + tabBarHeight, screen.width(), screen.height() - 114);
    searchTable_->setDataSource(this);
    searchTable_->setSeparatorColor(Look::hairline);
    searchTable_->setShowsScrollIndicator(false);
    searchTable_->setRowHeight(UserSearchTableViewCell::rowHeight);
    searchTable_->registerClass<UserSearchTableViewCell>(UserSearchTableViewCell::reuseIdentifier);
    // The factory builds only the empty label, and cellForRow() fills it for each row. The width
    // is captured by value because the factory runs after this method has returned.
    searchTable_->registerCell(topicCellIdentifier, [width = screen.width()]() {
        auto* cell = new TableViewCell(topicCellIdentifier);
        cell->setObjectName("topicCell");
        auto* label = Look::label(cell, "activityName", QRectF(15, 0, width - 30, 60), Qt::lightGray, 14);
        // Without this QLabel guesses the format, and a name that looks like markup would be
        // rendered instead of shown as received.
        label->setTextFormat(Qt::PlainText);
        return cell;
    });
    // The list is looked up when the footer fires, so one footer pages whichever tab is selected.
    searchTable_->setRefreshFooter(new RefreshFooter([this]() { shownList()->loadNextPage(); }));
    searchTable_->show();
    watch(users_, Users);
    watch(topics_, Topics);
}

// Connects one list to the table for good. Both lists stay connected while only one is on show, so
// each handler compares its own searchType with the current searchType_ before touching the
// screen.
void SearchViewController::watch(PagedListBase* list, int searchType)
{
    const auto shown = [this]() {
        showNoResult();
        searchTable_->reloadData();
    };
    PagedListRefresh::bind(list, searchTable_, shown, [this, searchType]() { return searchType_ == searchType; });
    connect(list, &PagedListBase::noMorePages, this, [this, searchType, shown]() {
        if (searchType_ == searchType)
            shown();
    });
    connect(list, &PagedListBase::pageFailed, this,
            [this, list, searchType, shown](int pageIndex, const CommandFailure& failure) {
                // A failure on the hidden tab must neither clear its rows nor redraw the other
                // tab's table.
                if (searchType_ != searchType)
                    return;
                // A refused first page empties the list, and the table shows it.
                if (failure.refused() && pageIndex == 0)
                    list->clear();
                // After other failures the rows already loaded stay, and the no-result text
                // appears only if there are none.
                shown();
            });
}

// The cast is needed because the two lists are different PagedList types, and the conditional
// needs one common pointer type.
PagedListBase* SearchViewController::shownList() const
{
    return searchType_ == Users ? static_cast<PagedListBase*>(users_) : topics_;
}

void SearchViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // A user row's follow mark is the signed-in user's own: what another sign-in found goes.
    if (!PagedListBase::dropIfViewerChanged({users_, topics_}))
        return;
    // Both lists may have been dropped, but only the shown one is reloaded here; the other is
    // fetched when its tab is tapped. The table is reloaded first so that it does not keep rows
    // the list no longer has.
    searchTable_->reloadData();
    loadLatestData();
}

// Swipe-back is a setting of the navigation controller, which other pages share, so it is switched
// off only while this page is up and viewWillDisappear() switches it on again.
void SearchViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    if (NavigationController* navigation = navigationController())
        navigation->setSwipeBackEnabled(false);
}

void SearchViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    if (NavigationController* navigation = navigationController())
        navigation->setSwipeBackEnabled(true);
}

// Order matters here: dropAwaited() has to run while shownList() still means the tab being left,
// and the table reload has to follow the change of searchType_, since the row methods read the new
// list from then on. Tag 10001 gives index 1, the topics tab.
void SearchViewController::buttonClick(int tag)
{
    const int index = tag - usersTag;
    textSea_->setPlaceholderText(QString::fromUtf8(tabs[index].placeholder));
    // The tab left keeps what it had: its answer on the way is no longer wanted.
    shownList()->dropAwaited();
    searchType_ = index == 0 ? Users : Topics;
    // Until its reply, the table shows the new tab's list as it is.
    searchTable_->reloadData();
    loadLatestData();
    const int w = DeviceProfile::screenSize().width();
    // The slide starts from where the line is now, so a tap during a running slide carries on from
    // there. At width 375, going from 0 to 187, t = 0.5 puts the line at 93.
    const int fromX = btnLineView_->x();
    const int toX = index == 0 ? 0 : w / 2;
    if (tabAnimation_)
        tabAnimation_->stop();
    tabAnimation_ = ClockAnimation::run(this, 300, true, [this, fromX, toX](qreal t) {
        btnLineView_->move(fromX + int((toX - fromX) * t), 47);
    });
    for (int i = 0; i < 2; ++i)
        if (auto* button = btnview_->findChild<QPushButton*>(QStringLiteral("searchTab%1").arg(usersTag + i)))
            Look::setButtonLook(button,
                                {.text = i == index ? Look::searchTabBlue : QColor(Qt::lightGray), .pixelSize = 17});
}

void SearchViewController::loadLatestData()
{
    shownList()->reloadFirstPage();
}

int SearchViewController::listCount() const
{
    return shownList()->count();
}

// isVisible() is also false while a parent widget is hidden, so this gives null until the page
// itself is on screen.
QLabel* SearchViewController::noDataLabel() const
{
    return noDataLabel_ && noDataLabel_->isVisible() ? noDataLabel_.data() : nullptr;
}

// The label is made on the first empty result and reused afterwards. Its text is set each time
// because the two tabs word it differently.
void SearchViewController::showNoResult()
{
    if (listCount() > 0) {
        if (noDataLabel_)
            noDataLabel_->hide();
        return;
    }
    if (!noDataLabel_) {
        noDataLabel_ =
            Look::label(view(), "noDataLabel", QRectF(0, tabBarTop + tabBarHeight + 128, view()->width(), 20),
                        Look::slate, 14, Qt::AlignCenter);
    }
    noDataLabel_->setText(QString::fromUtf8(tabs[searchType_ == Users ? 0 : 1].noResult));
    noDataLabel_->show();
    // The label overlaps the table's area, so it is raised to lie on top of it.
    noDataLabel_->raise();
}

int SearchViewController::numberOfRows(TableView&, int)
{
    return listCount();
}

// The row is looked up in the list of the selected tab, and the two tabs use different cell
// classes, so searchType_ must match the state the table was last reloaded in.
TableViewCell* SearchViewController::cellForRow(TableView& table, const IndexPath& path)
{
    if (searchType_ == Topics) {
        TableViewCell* cell = table.dequeueReusableCell(topicCellIdentifier);
        // A long name ends in "…" inside the row, as the rows' other texts do.
        auto* label = cell->findChild<QLabel*>("activityName");
        label->setText(
            TextWrap::elided(label->fontMetrics(), dataArray().at(path.row)->activity_name.text(), label->width()));
        return cell;
    }
    auto* cell =
        static_cast<UserSearchTableViewCell*>(table.dequeueReusableCell(UserSearchTableViewCell::reuseIdentifier));
    cell->setValueForPersonTableViewCell(*userDataArray().at(path.row), path.row);
    LoadingButton* button = cell->likeBtn();
    // Cells are reused, so the button may still be connected from an earlier row. Without this,
    // one tap would run followClicked() once for each time the cell had been filled.
    button->disconnect(this);
    connect(button, &QPushButton::clicked, this,
            [this, button]() { followClicked(button->property("tag").toInt() - 100, button); });
    return cell;
}

qreal SearchViewController::heightForRow(TableView&, const IndexPath&)
{
    return UserSearchTableViewCell::rowHeight;
}

qreal SearchViewController::heightForHeader(TableView&, int)
{
    return 0.01;
}

qreal SearchViewController::heightForFooter(TableView&, int)
{
    return 0.01;
}

// The row comes from a button's tag, and the list may have become shorter since the cell was
// filled, hence the range check. The closure reloads the table so that the rows are drawn again
// from their models.
void SearchViewController::followClicked(int row, LoadingButton* button)
{
    if (row < 0 || row >= userDataArray().size())
        return;
    const std::shared_ptr<ListedUserModel>& user = userDataArray().at(row);
    ListedUserFollow::send(user, user->isUnfollowed(), button, this, [this]() { searchTable_->reloadData(); });
}

void SearchViewController::didSelectRow(TableView& table, const IndexPath& path)
{
    // Kept for followStateChanged(), which gets only the new state and no row.
    currentindex_ = path.row;
    NavigationController* navigation = navigationController();
    if (navigation && path.row < listCount()) {
        if (searchType_ == Users) {
            // A user without an id has no page to open; the tap then only clears the selection
            // below.
            if (!userDataArray().at(path.row)->user_id.isEmpty())
                navigation->pushViewController(Router::open(SharedRoutes::personHome,
                                                            userDataArray().at(path.row)->user_id.text(), this),
                                               true);
        } else {
            navigation->pushViewController(Router::open(ShellRoutes::topicPage,
                                                        dataArray().at(path.row)->activity_id.text(),
                                                        dataArray().at(path.row)->activity_name.text()),
                                           true);
        }
    }
    table.deselectRow(path, true);
}

// The range check covers -1, the value before any row was tapped, and a list that has shrunk since
// the tap.
void SearchViewController::followStateChanged(bool followed)
{
    if (currentindex_ < 0 || currentindex_ >= userDataArray().size())
        return;
    userDataArray().at(currentindex_)->setFollowed(followed);
    searchTable_->reloadData();
}

void SearchViewController::closeAction()
{
    textSea_->clearFocus();
    if (NavigationController* navigation = navigationController())
        navigation->popViewController(false);
}
