/*
 * Keeps one user record and draws the whole page from it. An appearance or a server notice leads
 * to getUserInfo(), whose reply goes through takeUser(): the record is stored first, then the
 * header and tab badge, the saved session and the rows are refreshed from it. Rows come from the
 * static table in sections(), which supplies the titles, icons and analytics events, while taps on
 * rows and header areas end in a pushed screen. Signing out resets the tab badge and brings up the
 * login.
 */
#include "people/MineCentreViewController.h"

#include "core/net/UserCommands.h"
#include "core/notices/NoticeReadState.h"
#include "core/session/LastReadStamps.h"
#include "core/session/Session.h"
#include "core/settings/SettingsViewController.h"
#include "core/shell/LoginPresenter.h"
#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "core/shell/TabRootBar.h"
#include "core/ui/Look.h"
#include "people/FindFriendsViewController.h"
#include "people/LikesGivenViewController.h"
#include "people/MessageCentreViewController.h"
#include "people/MineCentreHeaderView.h"
#include "people/MineCentreTableViewCell.h"
#include "people/PersonHomePageViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "playback/ReceivedGiftViewController.h"

namespace {
// Begin and end of the page view must be logged under the same name, so both use this constant.
const QString pageName = QStringLiteral("我的页面");
const QString cellIdentifier = QStringLiteral("MineCentreCell");

// The title is more than a caption: didSelectRow() picks the screen to open by it, so a changed
// title must be changed there too.
struct Row {
    const char* title;
    const char* icon;
    const char* event;
};

const QList<QList<Row>>& sections()
{
    // The order matters beyond display: setRowBadge() finds the question, message and draft rows
    // by their positions 0, 1 and 2 in section 1. Moving a row here means moving its index path
    // there.
    static const QList<QList<Row>> all{
        {{"粉丝", "1.5vfensi.svg", "我的页面-粉丝"},
         {"关注", "1.5vwodeguanzhu.svg", "我的页面-关注"},
         {"找好友", "1.5vzhaohaoyou.svg", "我的页面-找好友"}},
        {{"vu", "icon-liebiao-wenda.svg", "我的页面-vu"},
         {"消息", "1.5vwodexiaoxi.svg", "我的页面-消息"},
         {"草稿箱", "1.5vwodecaogaoxiang.svg", "我的页面-草稿箱"}},
        {{"设置", "1.5vwodeshezhi.svg", "我的页面-设置"}},
    };
    return all;
}

// The count badge of a row: the question count uncapped, the messages and drafts capped at
// "...", the rest none.
void setRowBadge(MineCentreTableViewCell& cell, const IndexPath& path, const UserInfoModel& user)
{
    QLabel* badge = cell.mineCountLabel();
    if (path == IndexPath(1, 0)) {
        // Resets the style and hides the label first, since a reused cell may still look like the
        // drafts row. The text is then set past badgeText(), so 250 questions read "250" where 250
        // messages read "...".
        cell.setCount(QStringLiteral("0"));
        badge->setVisible(user.user_question_count.integerValue() != 0);
        badge->setText(user.user_question_count.text());
    } else if (path == IndexPath(1, 1)) {
        cell.setCount(user.user_newsCount.text());
    } else if (path == IndexPath(1, 2)) {
        cell.setCount(user.user_draftCount.text(), MineCentreTableViewCell::CountStyle::Plain);
    } else {
        // A reused cell may still show another row's count; "0" hides it.
        cell.setCount(QStringLiteral("0"));
    }
}
}

MineCentreViewController::MineCentreViewController()
{
    setObjectName("MineCentreViewController");
}

MineCentreViewController::~MineCentreViewController()
{
    // The observers registered in viewDidLoad() capture this, so they must not outlive the object.
    NotificationCenter::shared().removeObserver(this);
}

void MineCentreViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("我的"));
    // The tab's root has nowhere to go back to.
    navigationItem()->setHidesBackButton(true);
    auto& centre = NotificationCenter::shared();
    centre.addObserver(this, Session::noticesChangedNotification, [this](const Notification&) {
        // The notice can arrive with nobody signed in, and then there is no record to ask for.
        if (Session::isSignedIn())
            getUserInfo();
    });
    centre.addObserver(this, SettingsViewController::loggedOutNotification,
                       [this](const Notification&) { loggedOut(); });
    const QSize screen = DeviceProfile::screenSize();
    table_ = new TableView(TableView::Style::Grouped, view());
    table_->setObjectName("mineCentreTableView");
    // Leaves 64 pixels free above the list and 49 below; a screen 667 high gives a list of 554.
    table_->setGeometry(0, 64, screen.width(), screen.height() - 64 - 49);
    table_->setSeparatorColor(Look::hairline);
    table_->setBackgroundColor(Look::pageGrey);
    table_->registerClass<MineCentreTableViewCell>(cellIdentifier);
    table_->setRowHeight(50);
    table_->setDataSource(this);
    header_ = new MineCentreHeaderView;
    connect(header_, &MineCentreHeaderView::areaTapped, this, &MineCentreViewController::headerTapped);
    // Filled from the still empty record, so the header has a proper size before the table
    // receives it and the page is complete until the first reply.
    header_->fill(model_);
    table_->setTableHeaderView(header_);
    table_->show();
    table_->reloadData();
}

void MineCentreViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    Analytics::shared().beginLogPageView(pageName);
    // viewWillDisappear() undoes this with showPlain(), so the two calls have to stay paired.
    TabRootBar::showBlue(this);
    if (Session::isSignedIn())
        getUserInfo();
}

void MineCentreViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    Analytics::shared().endLogPageView(pageName);
    TabRootBar::showPlain(this);
}

void MineCentreViewController::getUserInfo()
{
    // The two stored times go with the request, the one for fans first and the one for gifts
    // second.
    UserCommands::userInfo(LastReadStamps::value("fans_time"), LastReadStamps::value("gift_time"), this,
                           [this](const UserInfoModel& user) { takeUser(user); }, {});
}

void MineCentreViewController::takeUser(const UserInfoModel& user)
{
    // The steps below take no argument and read model_, so it has to be replaced before them.
    model_ = user;
    countBadges();
    updateSession();
    table_->reloadData();
}

void MineCentreViewController::countBadges()
{
    badgeType_ = MineTabBadge::count(model_);
    header_->fill(model_);
    // fill() may have changed the header's height, so the header is handed to the table again
    // after it.
    table_->setTableHeaderView(header_);
    if (TabBarController* tabs = tabBarController()) {
        // The tab's own controller is the navigation controller when there is one, otherwise this
        // screen. If neither is found indexOf() gives -1, and the fixed mine tab index is used.
        const int index = tabs->viewControllers().indexOf(
            navigationController() ? static_cast<ViewController*>(navigationController()) : this);
        MineTabBadge::show(tabs->tabBar(), badgeType_, model_, index < 0 ? MineTabBadge::mineTabIndex : index);
    }
}

void MineCentreViewController::updateSession()
{
    Session& session = Session::shared();
    DisplayProfileModel& profile = session.displayProfile();
    // The name and portrait are replaced only by a real value: an empty text or the literal
    // "undefine" keeps what the profile already has. The fields after the loop are overwritten in
    // every case, even by an empty text.
    for (const auto& [value, field] : {std::pair{model_.user_name.text(), &DisplayProfileModel::userName},
                                       std::pair{model_.portrait_uri.text(), &DisplayProfileModel::iconStr}})
        if (!value.isEmpty() && value != QLatin1String("undefine"))
            profile.*field = value;
    profile.dateStr = model_.user_birthday.text();
    profile.addressStr = model_.user_area.text();
    profile.sexStr = model_.isMale() ? QStringLiteral("男性") : QStringLiteral("女性");
    session.saveDisplayProfile(profile);
    // These are set on the session's model in place, and saveSessionModel() follows once the last
    // of them is in.
    session.sessionModel().user_type = model_.user_type.text();
    session.sessionModel().user_id = model_.user_id.text();
    session.sessionModel().answer_droit = model_.answer_droit.text();
    session.saveSessionModel();
}

int MineCentreViewController::numberOfSections(TableView& table)
{
    Q_UNUSED(table);
    return int(sections().size());
}

int MineCentreViewController::numberOfRows(TableView& table, int section)
{
    Q_UNUSED(table);
    return int(sections().at(section).size());
}

TableViewCell* MineCentreViewController::cellForRow(TableView& table, const IndexPath& path)
{
    // The cast relies on viewDidLoad() having registered MineCentreTableViewCell under this
    // identifier. Everything a row shows is set again below, because the cell may come from
    // another row.
    auto* cell = static_cast<MineCentreTableViewCell*>(table.dequeueReusableCell(cellIdentifier));
    const Row& row = sections().at(path.section).at(path.row);
    cell->setBackgroundColor(Look::offWhite);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->mineTitleLabel()->setText(QString::fromUtf8(row.title));
    cell->mineCellHeaderImgView()->setPixmap(ImageAssets::svg(QString::fromUtf8(row.icon), QSize(21, 21)));
    setRowBadge(*cell, path, model_);
    return cell;
}

qreal MineCentreViewController::heightForHeader(TableView& table, int section)
{
    Q_UNUSED(table);
    Q_UNUSED(section);
    return 10;
}

qreal MineCentreViewController::heightForFooter(TableView& table, int section)
{
    Q_UNUSED(table);
    Q_UNUSED(section);
    return 0.01;
}

void MineCentreViewController::didSelectRow(TableView& table, const IndexPath& path)
{
    Q_UNUSED(table);
    const QString event = QString::fromUtf8(sections().at(path.section).at(path.row).event);
    const QString title = QString::fromUtf8(sections().at(path.section).at(path.row).title);
    // Fans and follows are two views of the same person page, told apart by the home type, so they
    // bypass the table of screens.
    if (title == QStringLiteral("粉丝") || title == QStringLiteral("关注")) {
        Analytics::shared().event(event);
        return openPersonPage(title == QStringLiteral("粉丝") ? PersonHomePageViewController::Fans
                                                              : PersonHomePageViewController::Follows);
    }
    // The table holds makers, not screens, so a screen is created only when its row is tapped.
    static const QHash<QString, std::function<ViewController*()>> screens{
        {"找好友", [] { return new FindFriendsViewController; }},
        {"vu", [] { return Router::open(ShellRoutes::myQuestions); }},
        {"消息",
         [] {
             auto* centre = new MessageCentreViewController;
             // The message centre gets its unread counts before it is pushed.
             centre->setPushNumberArray(NoticeReadState::unreadCountsByKind());
             return centre;
         }},
        {"草稿箱", [] { return Router::open(ShellRoutes::draftsBox, false); }},
        {"设置", [] { return new SettingsViewController; }}};
    // A title without an entry yields an empty function, and the tap does nothing.
    if (const auto make = screens.value(title))
        push(make(), event);
}

void MineCentreViewController::push(ViewController* screen, const QString& event)
{
    Analytics::shared().event(event);
    navigationController()->pushViewController(screen, true);
}

void MineCentreViewController::openPersonPage(int homeType)
{
    // The page is opened for the id in the last record taken.
    auto* page = new PersonHomePageViewController(model_.user_id.text());
    page->setHomeType(homeType);
    navigationController()->pushViewController(page, true);
}

void MineCentreViewController::headerTapped(int tag)
{
    switch (tag) {
    case MineCentreHeaderView::Profile:
        Analytics::shared().event(QStringLiteral("我的页面-个人主页"));
        return openPersonPage(PersonHomePageViewController::Videos);
    // Opens the same page as the profile area; only the logged event differs.
    case MineCentreHeaderView::Works:
        Analytics::shared().event(QStringLiteral("我的页面-视频"));
        return openPersonPage(PersonHomePageViewController::Videos);
    case MineCentreHeaderView::LikesGiven:
        return push(new LikesGivenViewController, QStringLiteral("我的页面-送出赞"));
    // The header emits four tags and three are handled above, so this is the gifts area.
    default:
        return push(new ReceivedGiftViewController, QStringLiteral("我的页面-收到礼物"));
    }
}

void MineCentreViewController::loggedOut()
{
    table_->setContentOffset(QPointF(0, 0), true);
    // The counts were the signed-out account's; its badge goes with it.
    badgeType_ = MineTabBadge::None;
    // An empty record goes with the cleared badge, so no count of the old account is passed on.
    // The first tab is selected before the login is presented.
    if (TabBarController* tabs = tabBarController()) {
        MineTabBadge::show(tabs->tabBar(), MineTabBadge::None, UserInfoModel(), MineTabBadge::mineTabIndex);
        tabs->setSelectedIndex(0);
    }
    LoginPresenter::presentLogin();
}
