/*
 * Turns taps in the detail screen's rows into playback, record changes, gift cards and page
 * pushes. The video's record and ids are read from the screen at each tap, so no copy is held
 * here. Apart from playing, the tap actions stop when requireLogin returns false. Record changes
 * end in a table reload, which brings the rows in line with the record.
 */
#include "playback/VideoDetailInfoActions.h"

#include "core/model/VideoListModel.h"
#include "core/shell/Router.h"
#include "core/ui/LoadingButton.h"
#include "platform/services/Analytics.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "playback/DetailPlayerHost.h"
#include "playback/GiftCardOverlay.h"
#include "playback/VideoDetailViewController.h"
#include "playback/VideoInfoLoader.h"
#include "playback/VideoRecordActions.h"
#include "shared/SharedRoutes.h"

#include <QAbstractButton>

VideoDetailInfoActions::VideoDetailInfoActions(VideoDetailViewController* screen)
    : QObject(screen), screen_(screen), recordActions_(new VideoRecordActions(this))
{
    connect(recordActions_, &VideoRecordActions::recordChanged, this, [this]() { screen_->tableView()->reloadData(); });
}

void VideoDetailInfoActions::playVideo()
{
    const QString address =
        DetailPlayerHost::playAddress(screen_->model()->hls_uri.text(), screen_->videoInfo()->videoUri());
    // The play is counted only if the player returns true, so a false result adds nothing to the
    // count.
    if (screen_->playerHost()->play(DetailPlayerHost::networkOnly(address)))
        recordActions_->countPlay(screen_->model());
}

void VideoDetailInfoActions::likeBtnClick(LoadingButton* button)
{
    if (!screen_->requireLogin() || screen_->videoInfo()->videoId().isEmpty())
        return;
    // This button follows the uploader; likes come through toolButtonTapped with tag 1000.
    recordActions_->follow(screen_->model(), button);
}

void VideoDetailInfoActions::toolButtonTapped(QAbstractButton* button)
{
    if (!screen_->requireLogin())
        return;
    // A button without the property reads as 0 and, like any tag other than 1002 and 1000, opens
    // the gift senders card.
    const int tag = button->property("tag").toInt();
    const VideoInfoLoader* info = screen_->videoInfo();
    if (tag == 1002) {
        Analytics::shared().event(QStringLiteral("视频详情送礼物"));
        screen_->giftCards()->openSendGiftCard(screen_->hostWindow(), info->videoId(), info->uploadUserId());
    } else if (tag == 1000) {
        Analytics::shared().event(QStringLiteral("视频详情点赞"));
        recordActions_->like(screen_->model(), button);
    } else {
        Analytics::shared().event(QStringLiteral("视频详情收到的礼物"));
        screen_->giftCards()->openGiftSendersCard(screen_->hostWindow(), info->videoId());
    }
}

void VideoDetailInfoActions::pushPerson(const QString& userId, PersonHomePageViewControllerDelegate* delegate)
{
    if (auto* nav = screen_->navigationController())
        nav->pushViewController(Router::open(SharedRoutes::personHome, userId, delegate), true);
}

void VideoDetailInfoActions::openPersonPage()
{
    if (!screen_->requireLogin() || screen_->videoInfo()->videoId().isEmpty()
        || screen_->model()->upload_user_id.isEmpty())
        return;
    pushPerson(screen_->model()->upload_user_id.text(), this);
}

void VideoDetailInfoActions::enterPerson(const QString& userId)
{
    if (!screen_->requireLogin() || userId.isEmpty())
        return;
    // No delegate is passed: followStateChanged writes to this video's record, so a follow made on
    // a commenter's page would otherwise mark the uploader as followed.
    pushPerson(userId, nullptr);
}

void VideoDetailInfoActions::followStateChanged(bool followed)
{
    screen_->model()->setFollowed(followed);
    screen_->tableView()->reloadData();
}
