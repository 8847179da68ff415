/*
 * Runs the settings screen: a push switch, a cache row, links to the feedback and about screens,
 * and a sign-out button. The cache size is measured on a background queue and handed back on the
 * main one, first for the row and again before the clearing question. cacheSizeText_ keeps the
 * last result, and cacheWalks_ numbers the row's measurements so that late ones are dropped.
 * Clearing and signing out both wait for the second button of an alert.
 */
#include "core/settings/SettingsViewController.h"

#include "core/notices/NoticeConnection.h"
#include "core/session/Session.h"
#include "core/settings/AboutViewController.h"
#include "core/settings/CacheFolder.h"
#include "core/settings/FeedbackViewController.h"
#include "core/settings/PushSwitchCell.h"
#include "core/settings/SettingInfoTableViewCell.h"
#include "core/ui/Look.h"
#include "core/ui/Toast.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "platform/services/MessagingClient.h"
#include "platform/services/PushRegistry.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SwitchControl.h"
#include "platform/ui/TableView.h"

#include <QLabel>
#include <QPushButton>

namespace {
const QString pageName = QStringLiteral("设置");

// One decimal place: 12.34 becomes "12.3M", and a small cache of 0.04 becomes "0.0M".
QString megabytes(float size)
{
    return QString::asprintf("%.1fM", double(size));
}
}

SettingsViewController::SettingsViewController(QWidget* parent) : BaseViewController(parent) {}

void SettingsViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(pageName);
    const QSize screen = DeviceProfile::screenSize();

    auto* table = new TableView(TableView::Style::Grouped, this);
    table->setObjectName("TotalSetTableView");
    // Ends above the sign-out button, so that a row is never tapped through it.
    table->setGeometry(0, 64, screen.width(), screen.height() - 64 - 49);
    table->setSeparatorColor(Look::hairline);
    table->setSeparatorInset(10);
    table->setBackgroundColor(Look::pageGrey);
    table->setRowHeight(50);
    table->setSectionHeaderHeight(10);
    table->setSectionFooterHeight(0);
    table->registerClass<PushSwitchCell>(PushSwitchCell::reuseIdentifier);
    table->registerClass<SettingInfoTableViewCell>(SettingInfoTableViewCell::reuseIdentifier);
    table->setDataSource(this);
    // Kept before the reload below, because building the cache row starts a measurement whose
    // result is shown through this pointer.
    settingsTable_ = table;

    versionLabel_ = new QLabel(this);
    versionLabel_->setObjectName("versionLabel");
    // Sits from 100 to 70 above the bottom edge, clear of the button's 49. It is created after the
    // table and so is drawn over it.
    versionLabel_->setGeometry((screen.width() - 100) / 2, screen.height() - 100, 100, 30);
    versionLabel_->setAlignment(Qt::AlignCenter);
    versionLabel_->setFont(Look::systemFont(13));
    Look::setTextColor(versionLabel_, Qt::black);
    versionLabel_->setText(QStringLiteral("Version%1").arg(QStringLiteral(LUMEKO_SHORT_VERSION)));

    logoutButton_ = new QPushButton(QStringLiteral("退出当前账号"), this);
    logoutButton_->setObjectName("logoutButton");
    logoutButton_->setGeometry(0, screen.height() - 49, screen.width(), 49);
    logoutButton_->setFont(Look::systemFont(15));
    logoutButton_->setFlat(true);
    Look::setButtonLook(logoutButton_, Look::bottomBarButton());
    connect(logoutButton_, &QPushButton::clicked, this, &SettingsViewController::logoutClick);

    table->reloadData();
}

void SettingsViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Uses the same page name as the matching end call in viewWillDisappear, which pairs the two.
    Analytics::shared().beginLogPageView(pageName);
}

void SettingsViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    Analytics::shared().endLogPageView(pageName);
}

int SettingsViewController::numberOfSections(TableView&)
{
    return 2;
}

// The 3 must agree with the titles in cellForRow and the cases in didSelectRow, which use the same
// row numbers.
int SettingsViewController::numberOfRows(TableView&, int section)
{
    return section == 0 ? 1 : 3;
}

TableViewCell* SettingsViewController::cellForRow(TableView& table, const IndexPath& path)
{
    if (path.section == 0) {
        auto* cell = static_cast<PushSwitchCell*>(table.dequeueReusableCell(PushSwitchCell::reuseIdentifier));
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->titleLabel()->setText(QStringLiteral("消息提醒"));
        // What the device says now, not what was stored: the user may have changed it there.
        cell->pushBtn()->setOn(PushRegistry::shared().isRegisteredForRemoteNotifications());
        // Set each time the row is built, replacing whatever callback a reused cell still had.
        cell->switchValueChange([this](bool on) { pushSwitchChanged(on); });
        return cell;
    }
    static const QStringList titles{QStringLiteral("清空缓存"), QStringLiteral("意见反馈"),
                                    QStringLiteral("关于卢米可")};
    auto* cell =
        static_cast<SettingInfoTableViewCell*>(table.dequeueReusableCell(SettingInfoTableViewCell::reuseIdentifier));
    cell->titleLabel()->setText(titles.value(path.row));
    const bool isCache = path.row == 0;
    // Both views are set on every pass: the cache row shows its size without an arrow, the other
    // rows an arrow without text.
    cell->countLabel()->setVisible(isCache);
    cell->enterImageView()->setVisible(!isCache);
    if (isCache) {
        // The last size until the walk that starts now has measured the folder again.
        cell->countLabel()->setText(cacheSizeText_);
        // Only the latest walk shows: an earlier one may have counted what is gone now.
        measureCache([this, walk = ++cacheWalks_](float size) {
            if (walk == cacheWalks_)
                showCacheSize(size);
        });
    }
    return cell;
}

// The switch row in section 0 has no action of its own here; a tap on it is just deselected.
void SettingsViewController::didSelectRow(TableView& table, const IndexPath& path)
{
    if (path.section == 1) {
        switch (path.row) {
        case 0:
            Analytics::shared().event(QStringLiteral("设置-清空缓存"));
            confirmCacheClearing();
            break;
        case 1:
            navigationController()->pushViewController(new FeedbackViewController, true);
            Analytics::shared().event(QStringLiteral("设置-意见反馈"));
            break;
        case 2:
            navigationController()->pushViewController(new AboutViewController, true);
            break;
        }
    }
    table.deselectRow(path, true);
}

// Applies the switch to the device registration, the stored flag and the messaging connection
// together.
void SettingsViewController::pushSwitchChanged(bool on)
{
    PushRegistry& push = PushRegistry::shared();
    UserDefaults& defaults = UserDefaults::shared();
    if (on) {
        push.registerForRemoteNotifications();
        push.registerUserNotificationSettings(PushRegistry::Badge | PushRegistry::Sound | PushRegistry::Alert);
        // The stored flag is inverted: false means notices are on, true means they were switched
        // off.
        defaults.setBool(QStringLiteral("PUSHSTATE"), false);
        // Without a signed-in user only the registration and the flag change; no connection is
        // made.
        if (Session::isSignedIn())
            NoticeConnection::connectMessaging();
    } else {
        push.unregisterForRemoteNotifications();
        defaults.setBool(QStringLiteral("PUSHSTATE"), true);
        // Disconnected, not logged out: the next connection brings the notices again.
        MessagingClient::shared().disconnect();
    }
    defaults.synchronize();
}

// Walks the folder away from the main thread, since a large cache takes time, and calls done on
// the main thread. If the screen is gone by then, done is not called, which is why callers may
// capture a plain this.
void SettingsViewController::measureCache(std::function<void(float megabytes)> done)
{
    const QString folder = Sandbox::caches();
    const QPointer<SettingsViewController> self(this);
    Dispatch::global([self, folder, done = std::move(done)]() {
        const float size = folderSizeAtPath(folder);
        // The guarded pointer is tested only here, on the main thread where widgets live, not on
        // the background queue.
        Dispatch::main([self, size, done]() {
            if (self)
                done(size);
        });
    });
}

// Writes straight into the visible cell. Reloading the table instead would build the row again,
// start another walk and so repeat without end.
void SettingsViewController::showCacheSize(float size)
{
    cacheSizeText_ = megabytes(size);
    // The cache row is row 0 of section 1. The table or the cell may be missing; the text is then
    // kept for the next time the row is built.
    auto* cell = settingsTable_ ? qobject_cast<SettingInfoTableViewCell*>(settingsTable_->cellForRow({1, 0})) : nullptr;
    if (cell)
        cell->countLabel()->setText(cacheSizeText_);
}

// Measures afresh, so the question names the current size and not the row's last one; the alert
// appears only when the walk is done. This walk takes no number and leaves the row alone.
void SettingsViewController::confirmCacheClearing()
{
    measureCache([this](float size) { askToClearCache(size); });
}

void SettingsViewController::askToClearCache(float size)
{
    const QPointer<SettingsViewController> self(this);
    AlertCenter::shared().show({QStringLiteral("缓存%1,确定要清理呢？").arg(megabytes(size)),
                                QString(),
                                {QStringLiteral("取消"), QStringLiteral("确定")},
                                0,
                                [self](int index) {
                                    if (!self)
                                        return;
                                    if (index == 1)
                                        self->clearCacheTapped();
                                    // Runs after either answer, and rebuilding the cache row
                                    // starts a new measurement.
                                    if (self->settingsTable_)
                                        self->settingsTable_->reloadData();
                                }});
}

// A refused folder skips the image loader and the toast, but the confirmation is still logged.
void SettingsViewController::clearCacheTapped(QObject* sender)
{
    Q_UNUSED(sender);
    // Only ever the app's own cache folder; a folder that is not safe to empty is left alone.
    if (CacheFolder::clear(Sandbox::caches())) {
        // Emptying the folder removes files only, so pictures held in memory are dropped
        // separately.
        ImageLoader::shared().clearMemory();
        // The toast waits for the image loader's own callback, not just for the folder to be
        // emptied.
        ImageLoader::shared().clearDisk([]() { Toast::show(QStringLiteral("清理完成")); });
    }
    Analytics::shared().event(QStringLiteral("设置-清空缓存-确定"));
}

float SettingsViewController::folderSizeAtPath(const QString& folderPath)
{
    return CacheFolder::folderSizeAtPath(folderPath);
}

qint64 SettingsViewController::fileSizeAtPath(const QString& filePath)
{
    return CacheFolder::fileSizeAtPath(filePath);
}

void SettingsViewController::logoutClick()
{
    const QPointer<SettingsViewController> self(this);
    AlertSpec alert{QString(),
                    QStringLiteral("您确定要退出当前用户吗？"),
                    {QStringLiteral("取消"), QStringLiteral("确定")},
                    logoutAlertTag,
                    {}};
    // The closure keeps a copy of the spec, taken before onButton is set, so that alertView can
    // check its tag.
    alert.onButton = [self, alert](int index) {
        if (self)
            self->alertView(alert, index);
    };
    AlertCenter::shared().show(alert);
}

void SettingsViewController::alertView(const AlertSpec& alert, int buttonIndex)
{
    // Goes on only for the sign-out alert and its second button; index 0 cancels.
    if (alert.tag != logoutAlertTag || buttonIndex != 1)
        return;
    // The session ends before the notification is posted, so observers find the user already
    // signed out. Leaving the screen comes last, and no member is used after it.
    Session::shared().signOut();
    NotificationCenter::shared().post(SettingsViewController::loggedOutNotification);
    if (NavigationController* nav = navigationController())
        nav->popViewController(false);
}
