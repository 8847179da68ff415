/*
 * Builds the bottom sheet of share entries and carries a chosen one through to its result toast. A
 * subclass takes the cover and rebuilds the entries before it calls layOut, which sizes the sheet
 * from their count. The collection view reads the titles and icons back through the data source
 * methods, and a tap runs the subclass's pick and then closes the panel. A share's result can
 * arrive after the panel is gone, so its callback holds only a weak pointer.
 */
#include "shared/SharePanelView.h"

#include "core/ui/Look.h"
#include "core/ui/Toast.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/TapRecognizer.h"
#include "shared/ShareCollectionViewCell.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QUrl>

namespace {
using Platform = SocialClient::Platform;

struct Entry {
    const char* title;
    const char* icon;
    std::optional<Platform> app;
};
// The order here is the order on the sheet. The title is also the key that pick receives, so one
// changed only here would close the panel without matching a branch.
const Entry entries[] = {
    {"微博", "1.5vweibo.svg", SocialClient::Sina},
    {"朋友圈", "1.5vpengyouquan.svg", SocialClient::WechatTimeline},
    {"微信", "1.5vweixin.svg", SocialClient::WechatSession},
    {"QQ", "1.5vqq.svg", SocialClient::QQ},
    {"QQ空间", "1.5vqqkongjian.svg", SocialClient::Qzone},
    {"复制链接", "1.5vfuzhilianjie.svg", std::nullopt},
};

QPushButton* sheetButton(QWidget* parent, const QString& name, const QString& title, const QRect& frame,
                         const QColor& text, const QColor& background)
{
    auto* button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setGeometry(frame);
    button->setFont(Look::systemFont(14));
    Look::setButtonLook(button, {.text = text, .background = background, .radius = 4});
    // A child made while its parent is already visible stays hidden until it is shown.
    button->show();
    return button;
}

// The gap keeps four 50-wide entries to a row, as layOut's row count expects: at 375 they take 40
// + 4 * 50 + 3 * 30 = 330, and a fifth would need 410.
qreal itemSpacingForScreen()
{
    if (DeviceProfile::is(320, 568) || DeviceProfile::is(320, 480))
        return 20;
    return DeviceProfile::is(375, 667) ? 30 : 48;
}

QString resultText(int code)
{
    return code == ShareClient::shared200 ? QStringLiteral("分享成功") : QStringLiteral("分享失败");
}
}

SharePanelView::SharePanelView(const QRect& frame, QWidget* parent) : QWidget(parent)
{
    setGeometry(frame);
}

QString SharePanelView::webLink(const QString& path, const QString& key, const QString& id)
{
    // Ids come from the server: percent-encoded, one can only ever be the value it is.
    const QString query = key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(id));
    // An id of a&b=1 ends up as id=a%26b%3D1, one value and not two parameters.
    return QStringLiteral("%1?%2").arg("http://" + Configuration::value("server/host") + path, query);
}

void SharePanelView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Look::backdrop);
}

// Titles and icons share one index. The link entry has no app to check, so the lists are never
// empty after this and layOut gets at least one row.
void SharePanelView::rebuildEntries(bool withReport)
{
    shareTitleArray_.clear();
    shareImages_.clear();
    for (const Entry& entry : entries) {
        if (entry.app && !ShareClient::shared().isInstalled(*entry.app))
            continue;
        shareTitleArray_.append(QString::fromUtf8(entry.title));
        shareImages_.append(QString::fromUtf8(entry.icon));
    }
    if (withReport) {
        shareTitleArray_.append(QStringLiteral("举报"));
        shareImages_.append(QStringLiteral("1.5vjiubao.svg"));
    }
}

void SharePanelView::takeCover(const QString& url)
{
    // The old picture goes first, so a share made before the new one arrives can't carry the
    // earlier cover. The address is set before the load, because the callback compares with it.
    shareImg_ = QImage();
    shareImgUrl_ = url;
    getImageFromURL(url);
}

void SharePanelView::getImageFromURL(const QString& url)
{
    if (url.isEmpty())
        return;
    QPointer<SharePanelView> self(this);
    ImageLoader::shared().load(url, this, [self, url](const QPixmap& image, const QString&) {
        // A picture that arrives after the panel was filled again belongs to the earlier fill.
        if (self && !image.isNull() && url == self->shareImgUrl_)
            self->shareImg_ = image.toImage();
    });
}

void SharePanelView::layOut(bool withDelete)
{
    // A refill starts from nothing: deleting the earlier children also nulls their QPointers, so
    // deleteButton_ stays null in a layout without it.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    const QSize screen = DeviceProfile::screenSize();
    const int w = screen.width();
    const int h = screen.height();
    // Rounds up to rows of four: six entries give (6 + 3) / 4 = 2.
    const int rows = int((shareTitleArray_.size() + 3) / 4);
    // Rows are 70 high with 24 between them, below an inset of 18: two rows take 18 + 2 * 70 + 24
    // = 182 = 94 * 2 - 6.
    const int listHeight = 94 * rows - 6;
    // Under the list come a gap of 20, a button of 49 and a margin of 10, together 79; the delete
    // button adds 49 and a gap of 10, which makes 138.
    const int sheetHeight = listHeight + (withDelete ? 138 : 79);

    sheet_ = new QWidget(this);
    sheet_->setObjectName("sheet");
    sheet_->setGeometry(0, h - sheetHeight, w, sheetHeight);
    Look::setBackground(sheet_, Look::offWhite);
    sheet_->show();
    if (withDelete) {
        deleteButton_ = sheetButton(this, "deleteButton", QStringLiteral("删除该视频"), QRect(10, h - 118, w - 20, 49),
                                    Look::white, Look::coral);
        connect(deleteButton_, &QPushButton::clicked, this, &SharePanelView::deleteTapped);
    }
    // This child only takes the taps above the sheet; the dimming is painted by paintEvent.
    dimLayer_ = new QWidget(this);
    dimLayer_->setObjectName("dimLayer");
    dimLayer_->setGeometry(0, 0, w, sheet_->y());
    dimLayer_->show();
    TapRecognizer::attach(dimLayer_, [this]() { cancelShare(); });
    cancelButton_ = sheetButton(this, "cancelButton", QStringLiteral("取消"), QRect(10, h - 59, w - 20, 49),
                                Look::darkGrey, Look::hairline);
    connect(cancelButton_, &QPushButton::clicked, this, &SharePanelView::cancelShare);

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
    Look::setBackground(shareCollectionView_, Look::offWhite);
    shareCollectionView_->registerClass<ShareCollectionViewCell>(ShareCollectionViewCell::reuseIdentifier);
    shareCollectionView_->setDataSource(this);
    shareCollectionView_->reloadData();
    shareCollectionView_->show();
}

void SharePanelView::cancelShare()
{
    // The list lives on until its deferred deletion, so it is cut off from the panel before the
    // titles it would ask for are cleared.
    if (shareCollectionView_)
        shareCollectionView_->setDataSource(nullptr);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        // The call can come from a child's own click, so deleting that child at once would pull it
        // away from under its handler.
        child->deleteLater();
    }
    shareTitleArray_.clear();
    shareImages_.clear();
    clearOnClose();
    hide();
    setParent(nullptr);
}

int SharePanelView::numberOfItems(CollectionView&, int)
{
    return int(shareTitleArray_.size());
}

CollectionViewCell* SharePanelView::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell =
        static_cast<ShareCollectionViewCell*>(view.dequeueReusableCell(ShareCollectionViewCell::reuseIdentifier));
    cell->show(shareTitleArray_.value(path.item()), shareImages_.value(path.item()));
    return cell;
}

void SharePanelView::didSelectItem(CollectionView&, const IndexPath& path)
{
    if (path.item() < 0 || path.item() >= shareTitleArray_.size())
        return;
    // Picking comes first, because closing empties the titles and the subclass's texts that the
    // share is built from.
    pick(shareTitleArray_.at(path.item()));
    cancelShare();
}

void SharePanelView::copyLink(const QString& link)
{
    QGuiApplication::clipboard()->setText(link);
    Toast::show(QStringLiteral("链接复制成功"));
}

void SharePanelView::shareTo(ShareClient::Platform platform, const QString& text, const QImage& image,
                             std::optional<ShareClient::LinkResource> link)
{
    startShare(this, platform, text, image, std::move(link));
}

// Static, so that a Weibo share can still start when its panel was destroyed while the cover was
// loading.
void SharePanelView::startShare(QPointer<SharePanelView> self, ShareClient::Platform platform, const QString& text,
                                const QImage& image, std::optional<ShareClient::LinkResource> link)
{
    // The result still gets its toast when the panel has gone meanwhile.
    ShareClient::shared().share(platform, text, image, std::move(link), nullptr, [self, platform](int code) {
        if (self)
            self->handleResult(platform, code);
        else
            Toast::show(resultText(code));
    });
}

void SharePanelView::shareToWeibo(const QString& text)
{
    QPointer<SharePanelView> self(this);
    auto post = [self, text](const QImage& picture) {
        ShareClient::shared().setSinaImage(picture);
        startShare(self, SocialClient::Sina, text, QImage(), std::nullopt);
    };
    if (shareImgUrl_.isEmpty())
        return post(QImage());
    ImageLoader::shared().load(shareImgUrl_, nullptr,
                               [post](const QPixmap& image, const QString&) { post(image.toImage()); });
}

void SharePanelView::handleResult(ShareClient::Platform platform, int code)
{
    // A QQ or Qzone code other than success or failed closes nothing and shows no toast; the same
    // code from WeChat shows the failure text.
    const bool qq = platform == SocialClient::QQ || platform == SocialClient::Qzone;
    if (code == ShareClient::shared200 || platform == SocialClient::Sina)
        cancelShare();
    if (code == ShareClient::shared200 || code == ShareClient::failed || !qq)
        Toast::show(resultText(code));
}
