#include "playback/VideoDetailShareView.h"

#include "categories/TolvanKit.h"
#include "core/net/QVLumekoNetService.h"
#include "core/net/ServerReply.h"
#include "core/ui/BS_ShareAlert.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/TapRecognizer.h"
#include "playback/PlaybackCommand.h"
#include "playback/PlaybackLook.h"
#include "playback/ShareCollectionViewCell.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>

namespace {
using Platform = SocialClient::Platform;

struct Entry {
    const char* title;
    const char* icon;
    std::optional<Platform> app;
};
const Entry entries[] = {
    {"微博", "1.5vweibo.svg", SocialClient::Sina},
    {"朋友圈", "1.5vpengyouquan.svg", SocialClient::WechatTimeline},
    {"微信", "1.5vweixin.svg", SocialClient::WechatSession},
    {"QQ", "1.5vqq.svg", SocialClient::QQ},
    {"QQ空间", "1.5vqqkongjian.svg", SocialClient::Qzone},
    {"复制链接", "1.5vfuzhilianjie.svg", std::nullopt},
    {"举报", "1.5vjiubao.svg", std::nullopt},
};

QPushButton* sheetButton(QWidget* parent, const QString& name, const QString& title, const QRect& frame,
                         const QString& textHex, const QString& backgroundHex)
{
    auto* button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setGeometry(frame);
    button->setFont(PlaybackLook::systemFont(14));
    button->setStyleSheet(QString("QPushButton { color: %1; background: %2; border: none; border-radius: 4px; }")
                              .arg(textHex, backgroundHex));
    button->show();
    return button;
}

qreal itemSpacingForScreen()
{
    if (DeviceProfile::is(320, 568) || DeviceProfile::is(320, 480))
        return 20;
    return DeviceProfile::is(375, 667) ? 30 : 48;
}
}

VideoDetailShareView::VideoDetailShareView(const QRect& frame, QWidget* parent) : QWidget(parent)
{
    setObjectName("VideoDetailShareView");
    setGeometry(frame);
    setAttribute(Qt::WA_NoSystemBackground);
}

VedioListModel& VideoDetailShareView::videoDetaillModel()
{
    if (!videoDetaillModel_)
        videoDetaillModel_ = std::make_shared<VedioListModel>();
    return *videoDetaillModel_;
}

QString VideoDetailShareView::webLink(const QString& videoId)
{
    const QString page = "http://" + Configuration::value("server/host") + "/lumekoh5/shi.html";
    return QStringLiteral("%1?%2").arg(page, QStringLiteral("id=%1").arg(videoId));
}

void VideoDetailShareView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 102));
}

void VideoDetailShareView::creatShareViewWith(const QString& own, std::shared_ptr<VedioListModel> video,
                                              std::optional<IndexPath> index)
{
    videoDetaillModel_ = std::move(video);
    shareIndexPath_ = index;
    shareTitleArray_.clear();
    shareimgArray_.clear();
    for (const Entry& entry : entries) {
        if (entry.app && !ShareClient::shared().isInstalled(*entry.app))
            continue;
        shareTitleArray_.append(QString::fromUtf8(entry.title));
        shareimgArray_.append(QString::fromUtf8(entry.icon));
    }
    const VedioListModel& model = videoDetaillModel();
    shareImg_ = QImage();
    shareImgUrl_ = model.cover_uri.text();
    getImageFromURL(shareImgUrl_);
    shareContent_ = model.video_note.isEmpty()
                        ? QStringLiteral("来自%1的卢米可：运动精彩,即刻卢米可！").arg(model.upload_user_name.text())
                        : QStringLiteral("来自%1的卢米可：%2").arg(model.upload_user_name.text(), model.video_note.text());
    shareModeltype_ = ShareClient::LinkResource{webLink(model.video_id.text()), "video"};
    layOut(own == QLatin1String("YES"));
}

void VideoDetailShareView::getImageFromURL(const QString& url)
{
    if (url.isEmpty())
        return;
    QPointer<VideoDetailShareView> self(this);
    ImageLoader::shared().load(url, this, [self, url](const QPixmap& image, const QString&) {
        // A cover that arrives after the panel was filled for another video is not this one's.
        if (self && !image.isNull() && url == self->shareImgUrl_)
            self->shareImg_ = image.toImage();
    });
}

void VideoDetailShareView::layOut(bool own)
{
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    const QSize screen = DeviceProfile::screenSize();
    const int w = screen.width();
    const int h = screen.height();
    const int rows = int((shareTitleArray_.size() + 3) / 4);
    const int listHeight = 94 * rows - 6;
    const int sheetHeight = listHeight + (own ? 138 : 79);

    sheet_ = new QWidget(this);
    sheet_->setObjectName("sheet");
    sheet_->setGeometry(0, h - sheetHeight, w, sheetHeight);
    PlaybackLook::setBackground(sheet_, "#fdfdfd");
    sheet_->show();
    if (own) {
        deleBtn_ = sheetButton(this, "deleBtn", QStringLiteral("删除该视频"), QRect(10, h - 118, w - 20, 49), "#ffffff",
                               "#fe6262");
        connect(deleBtn_, &QPushButton::clicked, this, &VideoDetailShareView::deleteVideo);
    }
    dimLayer_ = new QWidget(this);
    dimLayer_->setObjectName("dimLayer");
    dimLayer_->setGeometry(0, 0, w, sheet_->y());
    dimLayer_->show();
    TapRecognizer::attach(dimLayer_, [this]() { cancleShareAction(); });
    cancleBtn_ = sheetButton(this, "cancleBtn", QStringLiteral("取消"), QRect(10, h - 59, w - 20, 49), "#666666", "#dfdfdf");
    connect(cancleBtn_, &QPushButton::clicked, this, &VideoDetailShareView::cancleShareAction);

    auto* layout = new FlowLayout;
    layout->itemSize = QSizeF(50, 70);
    layout->minimumLineSpacing = 24;
    layout->minimumInteritemSpacing = itemSpacingForScreen();
    layout->sectionInset = QMarginsF(20, 18, 20, 0);
    shareCollectionView_ = new CollectionView(layout, this);
    shareCollectionView_->setObjectName("shareCollectionView");
    shareCollectionView_->setGeometry(0, sheet_->y(), w, listHeight);
    shareCollectionView_->setBounces(false);
    shareCollectionView_->setShowsScrollIndicator(false);
    PlaybackLook::setBackground(shareCollectionView_, "#fdfdfd");
    shareCollectionView_->registerClass<ShareCollectionViewCell>(ShareCollectionViewCell::reuseIdentifier);
    shareCollectionView_->setDataSource(this);
    shareCollectionView_->reloadData();
    shareCollectionView_->show();
}

void VideoDetailShareView::cancleShareAction()
{
    // Closing a closed panel changes nothing.
    if (shareCollectionView_)
        shareCollectionView_->setDataSource(nullptr);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->deleteLater();
    }
    shareTitleArray_.clear();
    shareimgArray_.clear();
    hide();
    setParent(nullptr);
}

int VideoDetailShareView::numberOfItems(CollectionView&, int)
{
    return int(shareTitleArray_.size());
}

CollectionViewCell* VideoDetailShareView::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell = static_cast<ShareCollectionViewCell*>(view.dequeueReusableCell(ShareCollectionViewCell::reuseIdentifier));
    cell->show(shareTitleArray_.value(path.item()), shareimgArray_.value(path.item()));
    return cell;
}

void VideoDetailShareView::didSelectItem(CollectionView&, const IndexPath& path)
{
    if (path.item() >= 0 && path.item() < shareTitleArray_.size())
        pick(shareTitleArray_.at(path.item()));
}

QString VideoDetailShareView::noteText() const
{
    const VedioListModel& model = const_cast<VideoDetailShareView*>(this)->videoDetaillModel();
    return model.video_note.isEmpty() ? QStringLiteral("运动精彩 即刻卢米可！") : model.video_note.text();
}

void VideoDetailShareView::pick(const QString& title)
{
    const VedioListModel& model = videoDetaillModel();
    const QString fromText = QStringLiteral("来自%1的卢米可。运动精彩，即刻卢米可！").arg(model.upload_user_name.text());
    ShareClient& client = ShareClient::shared();
    if (title == QStringLiteral("微博")) {
        shareToWeibo();
    } else if (title == QStringLiteral("朋友圈")) {
        shareTo(SocialClient::WechatTimeline, shareContent_, shareImg_, shareModeltype_);
    } else if (title == QStringLiteral("微信")) {
        client.setTitle(SocialClient::WechatSession, noteText());
        shareTo(SocialClient::WechatSession, fromText, shareImg_, shareModeltype_);
    } else if (title == QStringLiteral("QQ")) {
        client.setTitle(SocialClient::QQ, noteText());
        shareTo(SocialClient::QQ, fromText, shareImg_, ShareClient::LinkResource{webLink(model.video_id.text()), "video"});
    } else if (title == QStringLiteral("QQ空间")) {
        client.setTitle(SocialClient::Qzone, noteText());
        shareTo(SocialClient::Qzone, fromText, shareImg_, shareModeltype_);
    } else if (title == QStringLiteral("复制链接")) {
        QGuiApplication::clipboard()->setText(webLink(model.video_id.text()));
        BS_ShareAlert::showText(QStringLiteral("链接复制成功"));
    } else if (title == QStringLiteral("举报")) {
        reportVideo();
    }
    cancleShareAction();
}

void VideoDetailShareView::shareTo(ShareClient::Platform platform, const QString& text, const QImage& image,
                                   std::optional<ShareClient::LinkResource> link)
{
    startShare(this, platform, text, image, std::move(link));
}

void VideoDetailShareView::startShare(QPointer<VideoDetailShareView> self, ShareClient::Platform platform,
                                      const QString& text, const QImage& image,
                                      std::optional<ShareClient::LinkResource> link)
{
    // The result still gets its toast when the panel has gone meanwhile.
    ShareClient::shared().share(platform, text, image, std::move(link), nullptr, [self, platform](int code) {
        if (self)
            self->handleResult(platform, code);
        else
            BS_ShareAlert::showText(code == ShareClient::shared200 ? QStringLiteral("分享成功") : QStringLiteral("分享失败"));
    });
}

void VideoDetailShareView::shareToWeibo()
{
    // Everything the post says is taken now: the panel closes before the picture arrives.
    const VedioListModel& model = videoDetaillModel();
    const QString text = QStringLiteral("%1 %2 来自%3的卢米可视频。运动精彩，即刻卢米可！点此播放%4")
                             .arg(model.shared_tag_text.text(), noteText(), model.user_name.text(),
                                  webLink(model.video_id.text()));
    const QString cover = shareImgUrl_;
    QPointer<VideoDetailShareView> self(this);
    auto post = [self, text](const QImage& picture) {
        ShareClient::shared().setSinaImage(picture);
        startShare(self, SocialClient::Sina, text, QImage(), std::nullopt);
    };
    if (cover.isEmpty())
        return post(QImage());
    ImageLoader::shared().load(cover, nullptr, [post](const QPixmap& image, const QString&) { post(image.toImage()); });
}

void VideoDetailShareView::handleResult(ShareClient::Platform platform, int code)
{
    const bool qq = platform == SocialClient::QQ || platform == SocialClient::Qzone;
    if (code == ShareClient::shared200) {
        cancleShareAction();
        BS_ShareAlert::showText(QStringLiteral("分享成功"));
        return;
    }
    if (platform == SocialClient::Sina)
        cancleShareAction();
    if (code == ShareClient::failed || !qq)
        BS_ShareAlert::showText(QStringLiteral("分享失败"));
}

void VideoDetailShareView::reportVideo()
{
    const QString videoId = videoDetaillModel().video_id.text();
    AlertSpec alert;
    alert.title = QStringLiteral("提示");
    alert.message = QStringLiteral("您确定要举报该视频吗");
    alert.buttons = {QStringLiteral("取消"), QStringLiteral("确定")};
    alert.onButton = [videoId](int index) {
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

void VideoDetailShareView::deleteVideo()
{
    const QString videoId = videoDetaillModel().video_id.text();
    if (videoId.isEmpty())
        return;
    QPointer<VideoDetailShareView> self(this);
    QVLumekoNetService::sharedInstance().getVedioListWithPhone(
        PlaybackCommand::envelope("deletevideo", {{"video_id", videoId}}),
        [self](const QVariantMap& reply) {
            if (!self)
                return;
            if (!ServerReply::isSuccess(reply))
                return TolvanKit::alertViewMySelf(ServerReply::errtext(reply));
            self->cancleShareAction();
            auto* delegate = self->delegate_.get();
            if (delegate && delegate->answersDeletVideo())
                delegate->deletVideoFromVideoListWith(self->shareIndexPath_);
        },
        [](const QString&) {}, this);
}
