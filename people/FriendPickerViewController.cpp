#include "people/FriendPickerViewController.h"

#include "core/ui/Look.h"
#include "people/InviteFriendCell.h"
#include "people/MentionFriendCell.h"
#include "people/SearchBox.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "shared/FriendPickerSettings.h"
#include "shared/FriendPickerViewControllerDelegate.h"

#include <QPushButton>
#include <algorithm>

namespace {
const QString mentionIdentifier = QStringLiteral("choseFrendWithBtn");
const QString inviteIdentifier = QStringLiteral("choseFrend");
const QString nobodyIdentifier = QStringLiteral("cancelInvite");
const QString nobodyName = QStringLiteral("取消邀请");
}

FriendPickerViewController::FriendPickerViewController(const FriendPickerSettings& settings)
    : PagingListScreen(QStringLiteral("选择好友"), QStringLiteral("tableView"), QString()), settings_(settings),
      friends_(makeList<UserInfoModelPtr>(
          [this](int pageIndex, const Friends::Reply& reply) { fetchFriends(pageIndex, reply); })),
      nobody_(std::make_shared<UserInfoModel>())
{
    setObjectName("FriendPickerViewController");
    nobody_->user_id = QString("");
    nobody_->user_name = nobodyName;
}

bool FriendPickerViewController::isInvitation() const
{
    return settings_.opener != FriendPickerSettings::Opener::Mention;
}

void FriendPickerViewController::viewDidLoad()
{
    PagingListScreen::viewDidLoad();
    doneButton_ = new QPushButton(QStringLiteral("完成"));
    doneButton_->setObjectName("rightBtn");
    doneButton_->setFixedSize(40, 30);
    Look::setTransparentButton(doneButton_);
    Look::setTextColor(doneButton_, Look::slate);
    doneButton_->hide();
    connect(doneButton_, &QPushButton::clicked, this, &FriendPickerViewController::finish);
    navigationItem()->setRightView(doneButton_);
    buildSearchHeader();  // Typing a name ends with a tap anywhere on the list, as with the return key.
    KeyboardService::shared().endEditingOnTapOutside(view());
}

void FriendPickerViewController::viewWillAppear(bool animated)
{
    PagingListScreen::viewWillAppear(animated);
    // Screens that push the picker (the publish screen) may have hidden the bar that holds
    // "完成" and the way back.
    if (NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false, animated);
}

void FriendPickerViewController::buildSearchHeader()
{
    const int width = DeviceProfile::screenSize().width();
    searchBox_ =
        SearchBox::inStrip("searchHeader", 45, QRect(10, 5, width - 20, 35), QStringLiteral("搜索好友"), 18, 12);
    connect(searchBox_, &SearchBox::searchRequested, this, &FriendPickerViewController::reloadFirstPage);
    table()->setTableHeaderView(searchBox_->parentWidget());
}

void FriendPickerViewController::registerRecordCell(TableView& table)
{
    table.registerClass<MentionFriendCell>(mentionIdentifier);
    table.registerClass<InviteFriendCell>(inviteIdentifier);
    table.registerCell(nobodyIdentifier, []() {
        auto* cell = new TableViewCell(nobodyIdentifier);
        Look::label(cell, "nameTitle", QRectF(15, 17, 200, 20), Look::darkGrey, 13)->setText(nobodyName);
        return cell;
    });
}

void FriendPickerViewController::fetchFriends(int pageIndex, const Friends::Reply& reply)
{
    const QString text = searchBox_ ? searchBox_->text() : QString();
    PeopleCommands::searchFriends(
        text, pageIndex, reply.context(), [reply](const UserList& page) { reply.take(page); }, reply.failed());
}

void FriendPickerViewController::pageTaken(int pageIndex)
{
    UserList& friends = friends_->rows();
    if (isInvitation() && (friends.isEmpty() || friends.first() != nobody_))
        friends.prepend(nobody_);
    doneButton_->setHidden(friends.isEmpty());
    PagingListScreen::pageTaken(pageIndex);
}

int FriendPickerViewController::numberOfRows(TableView& table, int section)
{
    (void)table;
    (void)section;
    return recordCount();
}

qreal FriendPickerViewController::heightForRow(TableView& table, const IndexPath& path)
{
    (void)table;
    (void)path;
    return friendHeight;
}

TableViewCell* FriendPickerViewController::recordCell(TableView& table, int row)
{
    const UserInfoModelPtr& user = friends().at(row);
    if (user == nobody_)
        return table.dequeueReusableCell(nobodyIdentifier);
    if (isInvitation()) {
        auto* cell = static_cast<InviteFriendCell*>(table.dequeueReusableCell(inviteIdentifier));
        cell->setFriend(*user);
        return cell;
    }
    auto* cell = static_cast<MentionFriendCell*>(table.dequeueReusableCell(mentionIdentifier));
    cell->setFriend(*user);
    cell->setChosen(isChosen(*user));
    return cell;
}

bool FriendPickerViewController::isChosen(const UserInfoModel& user) const
{
    return std::any_of(chosen_.cbegin(), chosen_.cend(),
                       [&](const UserInfoModelPtr& one) { return one->user_id.text() == user.user_id.text(); });
}

void FriendPickerViewController::didSelectRow(TableView& table, const IndexPath& path)
{
    (void)table;
    if (path.row >= recordCount())
        return;
    if (isInvitation()) {
        // The row stays highlighted as the choice.
        choice_ = friends().at(path.row);
        return;
    }
    toggle(friends().at(path.row));
    redraw();
}

void FriendPickerViewController::toggle(const UserInfoModelPtr& user)
{
    const bool wasChosen = isChosen(*user);
    chosen_.removeIf([&](const UserInfoModelPtr& one) { return one->user_id.text() == user->user_id.text(); });
    if (!wasChosen)
        chosen_.append(user);
}

void FriendPickerViewController::finish()
{
    if (!isInvitation()) {
        if (settings_.delegate)
            settings_.delegate->friendsChosen(chosen_);
        navigationController()->popViewController(true);
        return;
    }
    QVariantMap userInfo;
    if (choice_)
        userInfo.insert("textOne", choice_->presentValues());
    NotificationCenter::shared().post(FriendPickerSettings::invitedNotification, QVariant(), userInfo);
    returnToPublishScreen();
}

void FriendPickerViewController::returnToPublishScreen()
{
    // The publish screen lies under this picker, and under the topic chooser when that opened it.
    NavigationController* nav = navigationController();
    const QList<ViewController*> stack = nav->viewControllers();
    for (auto screen = stack.crbegin(); screen != stack.crend(); ++screen)
        if ((*screen)->objectName() == QLatin1String("PublishViewController")
            || (*screen)->inherits("PublishViewController")) {
            nav->popToViewController(*screen, true);
            return;
        }
    nav->popViewController(true);
}
