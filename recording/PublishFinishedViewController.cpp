/*
 * Builds the share page from the stored clip details and turns taps into a share, a copied link or
 * the way out. viewDidLoad lays out the cover and calls buildGrid, which makes a cell for each
 * usable item; a tapped cell goes through itemTapped to share or to the clipboard, and both get
 * the address from shareLink. The setters only store, so the cover must be given before the view
 * loads, while the text, id and question flag are read at the tap. doneTapped leaves by one of two
 * routes, chosen by where the clip came from.
 */
#include "recording/PublishFinishedViewController.h"

#include "core/session/Session.h"
#include "core/shell/MainTabBarController.h"
#include "core/shell/ShellNotifications.h"
#include "core/ui/Look.h"
#include "core/ui/Toast.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/ShareClient.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TapRecognizer.h"
#include "recording/PaintedButton.h"
#include "shared/SharePanelView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

PublishFinishedViewController::PublishFinishedViewController(QWidget* parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("PublishFinishedViewController"));
    setTitle(QStringLiteral("分享"));
}

const QList<PublishFinishedViewController::Item>& PublishFinishedViewController::allItems()
{
    // The order here is the order in the grid. The title is also the key by which itemTapped finds
    // its item, so titles must stay unique; an item without an app is the copy-link one.
    static const QList<Item> items{{"微博", "1.5vweibo.svg", SocialClient::Sina},
                                   {"朋友圈", "1.5vpengyouquan.svg", SocialClient::WechatTimeline},
                                   {"微信", "1.5vweixin.svg", SocialClient::WechatSession},
                                   {"QQ", "1.5vqq.svg", SocialClient::QQ},
                                   {"QQ空间", "1.5vqqkongjian.svg", SocialClient::Qzone},
                                   {"复制链接", "1.5vfuzhilianjie.svg", std::nullopt}};
    return items;
}

QString PublishFinishedViewController::shareLink() const
{
    // Questions and ordinary clips open different web pages; the clip's id is passed as the "id"
    // parameter in both cases.
    return SharePanelView::webLink(isQuestion_ ? QStringLiteral("/lumekoh5/answer_share.html")
                                               : QStringLiteral("/lumekoh5/shi.html"),
                                   QStringLiteral("id"), videoId_);
}

void PublishFinishedViewController::viewDidLoad()
{
    const QSize screen = DeviceProfile::screenSize();
    const int w = screen.width();
    setBackgroundColor(Qt::white);
    Look::label(this, QStringLiteral("titleLabel"), QRectF((w - 100) / 2.0, 12, 100, 40), Look::slate, 17,
                Qt::AlignCenter)
        ->setText(QStringLiteral("分享"));
    auto* done = new PaintedButton(this);
    done->setObjectName(QStringLiteral("doneButton"));
    done->setGeometry(w - 50, 12, 50, 40);
    done->setText(QStringLiteral("完成"));
    done->setFont(Look::systemFont(14));
    done->setTitleColor(Look::slate);
    connect(done, &QPushButton::clicked, this, &PublishFinishedViewController::doneTapped);

    auto* coverView = new QLabel(this);
    coverView->setObjectName(QStringLiteral("coverImage"));
    coverView->setGeometry(0, 64, w, w);
    coverView->setScaledContents(true);
    // The pixmap is made here once, so a cover set after loading would reach the shares but not
    // this label.
    coverView->setPixmap(QPixmap::fromImage(cover_));
    auto* badge = Look::picture(coverView, QStringLiteral("finishedBadge"), QRect(w / 2 - 67, w / 2 - 50, 135, 100));
    Look::setPicture(badge, QStringLiteral("VideoRecordingfinished"));

    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("shareArea"));
    // The area takes what is left under the square cover: on a 375x667 screen 667 - 375 - 64 =
    // 228. qMax keeps the height from going negative on a screen that is wide for its height.
    area->setGeometry(0, w + 64, w, qMax(0, screen.height() - w - 64));
    Look::setBackground(area, Look::offWhite);
    buildGrid(area, w);
    // Qt keeps a child hidden when it is added to a parent that is already visible, so the page's
    // direct children are shown explicitly; their own children follow them.
    for (QWidget* part : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        part->show();
}

void PublishFinishedViewController::buildGrid(QWidget* area, int w)
{
    int index = 0;
    for (const Item& item : allItems()) {
        // Apps that are not installed are skipped before index advances, so the remaining cells
        // close up without holes. The copy-link item has no app and is always kept.
        if (item.app && !ShareClient::shared().isInstalled(*item.app))
            continue;
        titles_ << QString::fromUtf8(item.title);
        gridItem(area, item, index++, w);
    }
}

QWidget* PublishFinishedViewController::gridItem(QWidget* area, const Item& item, int index, int w)
{
    const int itemWidth = w / 4;
    auto* cell = new QWidget(area);
    const QString title = QString::fromUtf8(item.title);
    cell->setObjectName(QStringLiteral("shareItem_") + title);
    // Four cells to a row: at w = 375 a cell is 93 wide, and index 5 lands in column 1, row 1, at
    // (93, 90). Rows step by 90 while cells are 91 high, so neighbours overlap by one pixel.
    cell->setGeometry((index % 4) * itemWidth, (index / 4) * 90, itemWidth, 91);
    auto* icon = new QLabel(cell);
    icon->setGeometry((itemWidth - 50) / 2, 10, 50, 50);
    icon->setPixmap(ImageAssets::svg(QString::fromUtf8(item.icon), QSize(50, 50)));
    Look::label(cell, QStringLiteral("shareTitle"), QRectF(0, 68, itemWidth, 15), Look::darkGrey, 11, Qt::AlignCenter)
        ->setText(title);
    // The title is captured by value because the local string is gone by the time of the tap.
    TapRecognizer::attach(cell, [this, title]() { itemTapped(title); });
    return cell;
}

void PublishFinishedViewController::itemTapped(const QString& title)
{
    for (const Item& item : allItems())
        if (title == QString::fromUtf8(item.title) && item.app)
            return share(*item.app);
    // Reached when the title belongs to no item with an app, which in this grid is the copy-link
    // cell.
    QGuiApplication::clipboard()->setText(shareLink());
    Toast::show(QStringLiteral("链接复制成功"));
}

// Sina's text carries the link itself, because share attaches none for it; the other texts leave
// it out. The arg calls with several strings fill all places in one pass, so a "%1" typed in the
// clip's text is not replaced again.
QString PublishFinishedViewController::shareText(SocialClient::Platform platform) const
{
    const QString user = Session::shared().displayProfile().userName.text();
    switch (platform) {
    case SocialClient::Sina:
        return isQuestion_
            ? QStringLiteral("有人问%1,%2 他会怎么回答呢？快来围观——%3").arg(user, videoText_, shareLink())
            : QStringLiteral("%1 来自%2的卢米可视频。运动精彩，即刻卢米可！点此播放 %3")
                  .arg(videoText_, user, shareLink());
    case SocialClient::WechatTimeline:
        return isQuestion_ ? QStringLiteral("%1正在卢米可vu：%2").arg(user, videoText_)
                           : QStringLiteral("来自%1的卢米可视频：%2 ").arg(user, videoText_);
    case SocialClient::WechatSession:
        return isQuestion_ ? QStringLiteral("来自%1的卢米可vu，体坛大咖都在这儿！").arg(user)
                           : QStringLiteral("来自%1的卢米可。运动精彩，即刻卢米可!").arg(user);
    case SocialClient::QQ:
    case SocialClient::Qzone:
        return isQuestion_ ? QStringLiteral("来自%1的卢米可vu，体坛大咖都在这儿！").arg(user)
                           : QStringLiteral("来自%1的卢米可。运动精彩，即刻卢米可！").arg(user);
    }
    return {};
}

void PublishFinishedViewController::share(SocialClient::Platform platform)
{
    ShareClient& client = ShareClient::shared();
    // Sina and the WeChat timeline get no separate title; for the others the clip's text serves as
    // the title.
    if (platform != SocialClient::Sina && platform != SocialClient::WechatTimeline)
        client.setTitle(platform, videoText_);
    std::optional<ShareClient::LinkResource> link;
    if (platform != SocialClient::Sina)
        link = ShareClient::LinkResource{shareLink(), QStringLiteral("video")};
    // The callback captures only the platform and not the page, so it does not depend on the page
    // still existing when the answer comes.
    client.share(platform, shareText(platform), cover_, link, nullptr, [platform](int code) {
        if (code == ShareClient::shared200)
            return Toast::show(QStringLiteral("分享成功"));
        // QQ zone reports only its own failure code.
        if (platform != SocialClient::Qzone || code == ShareClient::failed)
            Toast::show(QStringLiteral("分享失败"));
    });
}

// A clip made from a topic page posts its own notification, pops with animation and stops there.
// Otherwise roadDone is posted, the stack pops without animation, and only then is
// showFollowingNotification posted and the tab bar brought back.
void PublishFinishedViewController::doneTapped()
{
    NotificationCenter& centre = NotificationCenter::shared();
    // The road may close on these posts; the stack is popped only while it is still there.
    QPointer<NavigationController> nav = navigationController();
    if (comeFromActivityDetail_) {
        centre.post(ShellNotifications::roadDoneFromTopic);
        if (nav)
            nav->popToRootViewController(true);
        return;
    }
    centre.post(ShellNotifications::roadDone);
    if (nav)
        nav->popToRootViewController(false);
    centre.post(MainTabBarController::showFollowingNotification);
    if (TabBarController* tabs = tabBarController())
        tabs->setTabBarHidden(false);
}

void PublishFinishedViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // The status bar is hidden only while this page shows; viewWillDisappear must undo it, or the
    // next page would be left without one.
    StatusBar::setHidden(true);
}

void PublishFinishedViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    StatusBar::setHidden(false);
}
