/*
 * Connects the detail screen's share button to the share panel and handles the panel's report of a
 * deleted video. build() has to run before openSharePanel(), which uses the panel without checking
 * for it. Each opening fills the panel again from the screen's current record. After a deletion
 * the opening list is told to reload and the screen is popped.
 */
#include "playback/VideoDetailSharing.h"

#include "core/session/Session.h"
#include "platform/services/Analytics.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "playback/VideoDetailViewController.h"
#include "playback/VideoInfoLoader.h"

#include <QPushButton>

// The screen is also the QObject parent, so this object is destroyed with it and does not outlive
// screen_.
VideoDetailSharing::VideoDetailSharing(VideoDetailViewController* screen) : QObject(screen), screen_(screen) {}

void VideoDetailSharing::build()
{
    panel_.reset(new VideoSharePanelView(QRect(QPoint(0, 0), DeviceProfile::screenSize())));
    panel_->setDelegate(this);
    panel_->hide();

    auto* share = new QPushButton;
    share->setObjectName("rightBtn");
    share->setFixedSize(25, 20);
    share->setFlat(true);
    share->setIcon(ImageAssets::svg("1.5vgengduo.svg", QSize(25, 20)));
    share->setIconSize(QSize(25, 20));
    share->setStyleSheet("QPushButton{border:none;background:transparent;}");
    connect(share, &QPushButton::clicked, this, &VideoDetailSharing::openSharePanel);
    screen_->navigationItem()->setRightView(share);
}

void VideoDetailSharing::openSharePanel()
{
    // Counted before the checks below, so taps that end at the login are included.
    Analytics::shared().event(QStringLiteral("视频详情分享"));
    if (QWidget* focused = screen_->view()->focusWidget())
        focused->clearFocus();
    // The login is asked first; the video address is looked at once the viewer is signed in, and
    // an empty one keeps the panel closed.
    if (!screen_->requireLogin() || screen_->videoInfo()->videoUri().isEmpty())
        return;
    const bool own = Session::shared().isCurrentUser(screen_->model()->upload_user_id.text());
    // Filled before it is shown, so the previous contents do not appear.
    panel_->fill(own, screen_->model());
    if (Window* window = screen_->hostWindow())
        window->addOverlay(panel_.get());
    panel_->show();
    panel_->raise();
}

// The index path is ignored because the list reloads its whole first page rather than removing one
// row.
void VideoDetailSharing::removeVideo(const std::optional<IndexPath>&)
{
    if (auto* delegate = delegate_.get())
        delegate->reloadFirstPage();
    if (auto* nav = screen_->navigationController())
        nav->popViewController(true);
}
