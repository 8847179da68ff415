/*
 * Extends the shared people list with a search field and a first section of fixed entries, moving
 * the found users to section 1. Each request reads the field's current text, so the typing handler
 * and the search key need only reload the first page. The table methods split on the section
 * number, and observing_ follows the screen's appearances to decide whether a text change may
 * search.
 */
#include "people/FindFriendsViewController.h"

#include "core/session/Session.h"
#include "core/ui/LargeTouchButton.h"
#include "core/ui/Look.h"
#include "people/FindFriendsEntryCell.h"
#include "people/SearchBox.h"
#include "people/SuggestedPeopleViewController.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"

#include <QPushButton>

namespace {
const QString entryIdentifier = QStringLiteral("finderCell");
// The order matters: didSelectRow takes row 0 for the stars and the other row for people the
// viewer may like.
const QStringList entryNames{QStringLiteral("明星达人"), QStringLiteral("可能感兴趣的人")};
}

FindFriendsViewController::FindFriendsViewController()
    : PeopleListScreen(QString(), QStringLiteral("findFriendsTableView"), QString(), QStringLiteral("finderPersonCell"))
{
    reloadsOnAppear_ = true;
    coversWhileEmpty_ = true;
    setObjectName("FindFriendsViewController");
}

void FindFriendsViewController::viewDidLoad()
{
    // The base class loads first; the search bar does not exist until the next step, which is why
    // fetchUsers checks for it.
    PeopleListScreen::viewDidLoad();
    buildSearchBar();  // Typing a name ends with a tap anywhere on the list, as with the return key.
    KeyboardService::shared().endEditingOnTapOutside(view());
}

void FindFriendsViewController::registerRecordCell(TableView& table)
{
    // The base call registers the cell for the found users, and this screen adds the one for its
    // entries. Both sections need their cells in the same table.
    PeopleListScreen::registerRecordCell(table);
    table.registerClass<FindFriendsEntryCell>(entryIdentifier);
}

void FindFriendsViewController::buildSearchBar()
{
    navigationItem()->setHidesBackButton(true);
    const int width = DeviceProfile::screenSize().width();
    // The box runs from 10 to 43 points short of the screen's right edge. The close button, 20
    // wide and starting 32 from that edge, then has 11 points on its left and 12 on its right.
    searchBox_ = SearchBox::inStrip("searchBar", 35, QRect(10, 0, width - 53, 35), QStringLiteral("搜索用户"), 16, 14);
    QWidget* bar = searchBox_->parentWidget();
    connect(searchBox_->field(), &QLineEdit::textChanged, this, &FindFriendsViewController::textChanged);
    // The search key reloads directly, without the checks that textChanged makes, so it also works
    // for a viewer who is not signed in.
    connect(searchBox_, &SearchBox::searchRequested, this, &FindFriendsViewController::reloadFirstPage);
    auto* close = new LargeTouchButton(bar);
    close->setObjectName("closeButton");
    Look::setTransparentButton(close);
    close->setIcon(ImageAssets::svg("1.5vguanbizhong.svg", QSize(20, 20)));
    close->setIconSize(QSize(20, 20));
    // Centred in the room the search box leaves; its touch area reaches the screen's edge.
    close->setGeometry(width - 32, (bar->height() - 20) / 2, 20, 20);
    connect(close, &QPushButton::clicked, this, [this]() { navigationController()->popViewController(true); });
    navigationItem()->setTitleView(bar);
}

void FindFriendsViewController::viewDidAppear(bool animated)
{
    PeopleListScreen::viewDidAppear(animated);
    observing_ = true;
    // The setting belongs to the navigation controller and not to this screen, so
    // viewWillDisappear has to turn it on again or the screens after this one would lose the
    // gesture.
    navigationController()->setSwipeBackEnabled(false);
}

void FindFriendsViewController::viewWillDisappear(bool animated)
{
    PeopleListScreen::viewWillDisappear(animated);
    observing_ = false;
    navigationController()->setSwipeBackEnabled(true);
}

void FindFriendsViewController::textChanged()
{
    // Reloading on each change is limited to a signed-in viewer and a visible screen; text changed
    // before viewDidAppear or after viewWillDisappear starts no search.
    if (observing_ && Session::isSignedIn())
        reloadFirstPage();
}

void FindFriendsViewController::fetchUsers(int pageIndex, const Users::Reply& reply)
{
    // Before the bar is built the search text is empty, so an early request still goes out.
    const QString text = searchBox_ ? searchBox_->text() : QString();
    PeopleCommands::searchUsers(text, pageIndex, reply.context(), reply.done(), reply.failed());
}

int FindFriendsViewController::numberOfSections(TableView& table)
{
    (void)table;
    return 2;
}

int FindFriendsViewController::numberOfRows(TableView& table, int section)
{
    (void)table;
    return section == 0 ? int(entryNames.size()) : recordCount();
}

TableViewCell* FindFriendsViewController::cellForRow(TableView& table, const IndexPath& path)
{
    // Rows of section 1 index the fetched records directly, because each section counts its rows
    // from 0.
    if (path.section == 1)
        return recordCell(table, path.row);
    // The cast relies on registerRecordCell having tied this identifier to FindFriendsEntryCell;
    // registering another class under it would break this.
    auto* cell = static_cast<FindFriendsEntryCell*>(table.dequeueReusableCell(entryIdentifier));
    cell->typeNameLabel()->setText(entryNames.at(path.row));
    return cell;
}

qreal FindFriendsViewController::heightForRow(TableView& table, const IndexPath& path)
{
    (void)table;
    return path.section == 0 ? entryHeight : rowHeight;
}

qreal FindFriendsViewController::heightForHeader(TableView& table, int section)
{
    (void)table;
    return section == 0 ? 0.001 : 10;
}

void FindFriendsViewController::didSelectRow(TableView& table, const IndexPath& path)
{
    table.deselectRow(path, true);
    // A found user opens through the base class, and the return keeps that tap from also pushing
    // the suggestions screen.
    if (path.section == 1) {
        openRecord(path.row);
        return;
    }
    auto* suggestions = new SuggestedPeopleViewController;
    suggestions->setStartType(path.row == 0 ? SuggestedPeopleViewController::stars
                                            : SuggestedPeopleViewController::mayLike);
    navigationController()->pushViewController(suggestions, true);
}
