/*
 * Fills the share panel for one video and carries out the entry the viewer picks. fill() has to
 * come first: it stores the record and prepares the text and link that pick() later hands to the
 * share client. Reporting and deleting both take the video id from the same record, but reporting
 * asks for confirmation in an alert and may finish without the panel, while a delete's answer
 * comes back to it.
 */
#include "playback/VideoSharePanelView.h"

#include "core/net/VideoCommands.h"
#include "core/ui/Toast.h"
#include "platform/ui/AlertCenter.h"

VideoSharePanelView::VideoSharePanelView(const QRect& frame, QWidget* parent) : SharePanelView(frame, parent)
{
    setObjectName("VideoSharePanelView");
}

VideoListModel& VideoSharePanelView::videoDetailModel()
{
    // A null record given to fill() becomes an empty one here, so the other methods read fields
    // without checking.
    if (!videoDetailModel_)
        videoDetailModel_ = std::make_shared<VideoListModel>();
    return *videoDetailModel_;
}

QString VideoSharePanelView::webLink(const QString& videoId)
{
    return SharePanelView::webLink("/lumekoh5/shi.html", QStringLiteral("id"), videoId);
}

void VideoSharePanelView::fill(bool own, std::shared_ptr<VideoListModel> video, std::optional<IndexPath> index)
{
    // The record must be in place before the lines below, which read it through
    // videoDetailModel(). The index is only kept, to be handed back when the video is deleted.
    videoDetailModel_ = std::move(video);
    shareIndexPath_ = index;
    rebuildEntries(true);
    const VideoListModel& model = videoDetailModel();
    takeCover(model.cover_uri.text());
    shareContent_ = model.video_note.isEmpty()
        ? QStringLiteral("来自%1的卢米可：运动精彩,即刻卢米可！").arg(model.upload_user_name.text())
        : QStringLiteral("来自%1的卢米可：%2").arg(model.upload_user_name.text(), model.video_note.text());
    shareKind_ = ShareClient::LinkResource{webLink(model.video_id.text()), "video"};
    layOut(own);
}

QString VideoSharePanelView::noteText()
{
    const VideoListModel& model = videoDetailModel();
    return model.video_note.isEmpty() ? QStringLiteral("运动精彩 即刻卢米可！") : model.video_note.text();
}

void VideoSharePanelView::pick(const QString& title)
{
    // Entries are told apart by their exact title text, so a renamed entry must be changed here
    // too; a title that matches none does nothing.
    const VideoListModel& model = videoDetailModel();
    const QString fromText =
        QStringLiteral("来自%1的卢米可。运动精彩，即刻卢米可！").arg(model.upload_user_name.text());
    ShareClient& client = ShareClient::shared();
    if (title == QStringLiteral("微博")) {
        shareToWeibo(
            QStringLiteral("%1 %2 来自%3的卢米可视频。运动精彩，即刻卢米可！点此播放%4")
                .arg(model.shared_tag_text.text(), noteText(), model.user_name.text(), webLink(model.video_id.text())));
    } else if (title == QStringLiteral("朋友圈")) {
        shareTo(SocialClient::WechatTimeline, shareContent_, shareImg(), shareKind_);
    } else if (title == QStringLiteral("微信")) {
        // The title is set on the client before shareTo(), which is not given one itself.
        client.setTitle(SocialClient::WechatSession, noteText());
        shareTo(SocialClient::WechatSession, fromText, shareImg(), shareKind_);
    } else if (title == QStringLiteral("QQ")) {
        client.setTitle(SocialClient::QQ, noteText());
        shareTo(SocialClient::QQ, fromText, shareImg(),
                ShareClient::LinkResource{webLink(model.video_id.text()), "video"});
    } else if (title == QStringLiteral("QQ空间")) {
        client.setTitle(SocialClient::Qzone, noteText());
        shareTo(SocialClient::Qzone, fromText, shareImg(), shareKind_);
    } else if (title == QStringLiteral("复制链接")) {
        copyLink(webLink(model.video_id.text()));
    } else if (title == QStringLiteral("举报")) {
        reportVideo();
    }
}

void VideoSharePanelView::reportVideo()
{
    // The id is copied because the alert's callback does not hold the panel, which may be refilled
    // or gone by the time a button is tapped.
    const QString videoId = videoDetailModel().video_id.text();
    AlertSpec alert;
    alert.title = QStringLiteral("提示");
    alert.message = QStringLiteral("您确定要举报该视频吗");
    alert.buttons = {QStringLiteral("取消"), QStringLiteral("确定")};
    alert.onButton = [videoId](int index) {
        // Index 0 is the cancel button and 1 the confirm button, following the order of the list
        // above.
        if (index != 1)
            return;
        VideoCommands::reportVideo(
            videoId, nullptr, []() { Toast::show(QStringLiteral("举报成功")); }, CommandFailure::showRefusal);
    };
    AlertCenter::shared().showNow(alert);
}

void VideoSharePanelView::deleteTapped()
{
    const QString videoId = videoDetailModel().video_id.text();
    if (videoId.isEmpty())
        return;
    VideoCommands::deleteVideo(
        videoId, this,
        [this]() {
            // Reached only once the server has accepted. The delegate is fetched now rather than
            // at the tap, since it may have changed while waiting.
            cancelShare();
            auto* delegate = delegate_.get();
            if (delegate && delegate->answersDeleteVideo())
                delegate->removeVideo(shareIndexPath_);
        },
        CommandFailure::showRefusal);
}
