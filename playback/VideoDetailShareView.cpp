/*
 * Turns one video record into share texts and a web link, then routes the tapped entry to a social
 * app, the clipboard, a report or a deletion. creatShareViewWith prepares the state: the record,
 * index path, text and link it stores are what pick, reportVideo and deleteTapped read later.
 * Report and deletion are sent to the server as commands and finish in reply callbacks. The
 * delegate hears of a deletion after the server has accepted it.
 */
#include "playback/VideoDetailShareView.h"

#include "categories/TolvanKit.h"
#include "core/net/QVLumekoNetService.h"
#include "core/net/ServerReply.h"
#include "core/ui/BS_ShareAlert.h"
#include "platform/ui/AlertCenter.h"
#include "playback/PlaybackCommand.h"

VideoDetailShareView::VideoDetailShareView(const QRect& frame, QWidget* parent) : SharePanelView(frame, parent)
{
    setObjectName("VideoDetailShareView");
}

// Creates an empty record on first use when no fill has supplied one, or when the fill passed
// null. Callers can therefore read its fields without a null check and get empty texts.
VedioListModel& VideoDetailShareView::videoDetaillModel()
{
    if (!videoDetaillModel_)
        videoDetaillModel_ = std::make_shared<VedioListModel>();
    return *videoDetaillModel_;
}

QString VideoDetailShareView::webLink(const QString& videoId)
{
    return SharePanelView::webLink("/lumekoh5/shi.html", QStringLiteral("id=%1").arg(videoId));
}

void VideoDetailShareView::creatShareViewWith(const QString& own, std::shared_ptr<VedioListModel> video,
                                              std::optional<IndexPath> index)
{
    // The record is replaced before anything below reads it, because the cover, text and link are
    // all derived through videoDetaillModel().
    videoDetaillModel_ = std::move(video);
    shareIndexPath_ = index;
    rebuildEntries(true);
    const VedioListModel& model = videoDetaillModel();
    takeCover(model.cover_uri.text());
    // An empty note falls back to the slogan. With uploader "A" and note "B" the text ends in
    // "A的卢米可：B". The timeline share in pick uses this text, while the other apps get their own.
    shareContent_ = model.video_note.isEmpty()
                        ? QStringLiteral("来自%1的卢米可：运动精彩,即刻卢米可！").arg(model.upload_user_name.text())
                        : QStringLiteral("来自%1的卢米可：%2").arg(model.upload_user_name.text(), model.video_note.text());
    shareModeltype_ = ShareClient::LinkResource{webLink(model.video_id.text()), "video"};
    // The comparison is exact, so anything other than "YES" lays the panel out as for somebody
    // else's video.
    layOut(own == QLatin1String("YES"));
}

QString VideoDetailShareView::noteText()
{
    const VedioListModel& model = videoDetaillModel();
    return model.video_note.isEmpty() ? QStringLiteral("运动精彩 即刻卢米可！") : model.video_note.text();
}

// The entry's visible title is the key here, so a title changed where the entries are made must be
// changed here too. A title that matches no branch does nothing.
void VideoDetailShareView::pick(const QString& title)
{
    const VedioListModel& model = videoDetaillModel();
    const QString fromText = QStringLiteral("来自%1的卢米可。运动精彩，即刻卢米可！").arg(model.upload_user_name.text());
    ShareClient& client = ShareClient::shared();
    if (title == QStringLiteral("微博")) {
        // The multi-argument arg() fills the four places in one pass, so a "%1" typed inside a
        // note or a name is not replaced again.
        shareToWeibo(QStringLiteral("%1 %2 来自%3的卢米可视频。运动精彩，即刻卢米可！点此播放%4")
                         .arg(model.shared_tag_text.text(), noteText(), model.user_name.text(),
                              webLink(model.video_id.text())));
    } else if (title == QStringLiteral("朋友圈")) {
        shareTo(SocialClient::WechatTimeline, shareContent_, shareImg(), shareModeltype_);
    } else if (title == QStringLiteral("微信")) {
        // The note travels as the title, set on the client before the share starts, while the body
        // carries the uploader's line. QQ and Qzone follow the same order.
        client.setTitle(SocialClient::WechatSession, noteText());
        shareTo(SocialClient::WechatSession, fromText, shareImg(), shareModeltype_);
    } else if (title == QStringLiteral("QQ")) {
        client.setTitle(SocialClient::QQ, noteText());
        shareTo(SocialClient::QQ, fromText, shareImg(), ShareClient::LinkResource{webLink(model.video_id.text()), "video"});
    } else if (title == QStringLiteral("QQ空间")) {
        client.setTitle(SocialClient::Qzone, noteText());
        shareTo(SocialClient::Qzone, fromText, shareImg(), shareModeltype_);
    } else if (title == QStringLiteral("复制链接")) {
        copyLink(webLink(model.video_id.text()));
    } else if (title == QStringLiteral("举报")) {
        reportVideo();
    }
}

void VideoDetailShareView::reportVideo()
{
    // The id is copied into the callbacks, so the alert does not depend on this panel still
    // existing or still holding the same video.
    const QString videoId = videoDetaillModel().video_id.text();
    AlertSpec alert;
    alert.title = QStringLiteral("提示");
    alert.message = QStringLiteral("您确定要举报该视频吗");
    alert.buttons = {QStringLiteral("取消"), QStringLiteral("确定")};
    alert.onButton = [videoId](int index) {
        // Index 1 is "确定", the second entry of the button list; reordering the buttons means
        // changing this test.
        if (index != 1)
            return;
        QVLumekoNetService::sharedInstance().getVedioListWithPhone(
            PlaybackCommand::envelope("reportvideo", {{"video_id", videoId}}),
            [](const QVariantMap& reply) {
                if (ServerReply::isSuccess(reply))
                    BS_ShareAlert::showText(QStringLiteral("举报成功"));
                else
                    TolvanKit::alertViewMySelf(ServerReply::errtext(reply));
            },
            [](const QString&) {});
    };
    AlertCenter::shared().showNow(alert);
}

void VideoDetailShareView::deleteTapped()
{
    // Without an id there is nothing the server could delete, so no request goes out.
    const QString videoId = videoDetaillModel().video_id.text();
    if (videoId.isEmpty())
        return;
    // The panel may be destroyed before the reply arrives; the guarded pointer then turns null and
    // the reply is dropped.
    QPointer<VideoDetailShareView> self(this);
    QVLumekoNetService::sharedInstance().getVedioListWithPhone(
        PlaybackCommand::envelope("deletevideo", {{"video_id", videoId}}),
        [self](const QVariantMap& reply) {
            if (!self)
                return;
            if (!ServerReply::isSuccess(reply))
                return TolvanKit::alertViewMySelf(ServerReply::errtext(reply));
            // The panel closes first, then the host is told. A refused deletion returns above with
            // the server's message, leaving the panel open and the host's list untouched.
            self->cancleShareAction();
            auto* delegate = self->delegate_.get();
            if (delegate && delegate->answersDeletVideo())
                delegate->deletVideoFromVideoListWith(self->shareIndexPath_);
        },
        [](const QString&) {}, this);
}
