#include "recording/CoverPickerViewController.h"

#include "core/ui/Look.h"
#include "core/ui/Toast.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/FingerScroller.h"
#include "platform/ui/FlowLayout.h"
#include "recording/ClipFrames.h"
#include "recording/CoverFrameCollectionViewCell.h"
#include "recording/CoverSlider.h"
#include "ui_CoverPickerViewController.h"

#include <QLabel>
#include <QScrollBar>
#include <QUrl>
#include <cmath>

namespace {
constexpr int cropTop = 64;
constexpr int frameWidth = 50;
constexpr int confirmTag = 1;
}

CoverPickerViewController::CoverPickerViewController(const QString& videoUrl, QWidget* parent)
    : ViewController(parent), videoUrl_(videoUrl)
{
    setObjectName(QStringLiteral("CoverPickerViewController"));
    setTitle(QStringLiteral("选择封面"));
}

CoverPickerViewController::~CoverPickerViewController() = default;

QScrollArea* CoverPickerViewController::cropArea() const
{
    return ui_ ? ui_->scrollView : nullptr;
}

void CoverPickerViewController::readFrames()
{
    const QString path = videoUrl_.startsWith(QLatin1String("file:")) ? QUrl(videoUrl_).toLocalFile() : videoUrl_;
    const auto info = ClipFrames::probe(path);
    if (!info || !info->hasVideo)
        return Toast::show(QStringLiteral("视频格式错误"));
    times_ = ClipFrames::stripTimes(DeviceProfile::screenSize().width(), info->wholeSeconds());
    for (double at : times_) {
        const QImage frame = ClipFrames::frameAt(path, at);
        if (!frame.isNull())
            frames_.append(frame);
    }
}

void CoverPickerViewController::viewDidLoad()
{
    const int w = DeviceProfile::screenSize().width();
    ui_ = std::make_unique<Ui::CoverPickerViewController>();
    ui_->setupUi(this);
    setBackgroundColor(Qt::black);
    readFrames();
    for (PaintedButton* button : {ui_->cancelButton, ui_->confirmButton}) {
        button->setFont(Look::systemFont(15));
        button->setTitleColor(QStringLiteral("#ffffff"));
        connect(button, &QPushButton::clicked, this,
                [this, button]() { clickDismiss(button->property("tag").toInt()); });
    }
    ui_->confirmButton->move(w - 70, ui_->confirmButton->y());
    layoutCropArea(w);
    buildStrip(w);
    for (QWidget* part : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        part->show();
    if (!frames_.isEmpty())
        selectFrame(0);
}

void CoverPickerViewController::layoutCropArea(int w)
{
    ui_->scrollView->setGeometry(0, cropTop, w, w);
    FingerScroller::attach(ui_->scrollView);
    ui_->tipsLabel->setGeometry(0, cropTop + w + 4, w, 20);
    ui_->tipsLabel->setFont(Look::systemFont(12));
    Look::setTextColor(ui_->tipsLabel, Qt::white);
    // A square frame has nothing to drag.
    ui_->tipsLabel->setVisible(!frames_.isEmpty() && frames_.first().width() != frames_.first().height());
}

void CoverPickerViewController::buildStrip(int w)
{
    if (frames_.isEmpty())
        return;
    auto* layout = new FlowLayout;
    layout->minimumInteritemSpacing = 0;
    layout->minimumLineSpacing = 0;
    const QSize first = frames_.first().size();
    const int stripHeight = int(std::lround(double(frameWidth) * first.height() / first.width()));
    const int top = cropTop + w + 60;
    // One line of frames: the strip is as wide as its frames, and the screen cuts off the rest.
    strip_ = new CollectionView(layout, this);
    strip_->setObjectName(QStringLiteral("collectionView"));
    strip_->setGeometry(0, top, qMax(w, int(frames_.size()) * frameWidth), stripHeight);
    strip_->setShowsScrollIndicator(false);
    strip_->setBounces(false);
    Look::setBackground(strip_, Qt::green);
    strip_->registerClass<CoverFrameCollectionViewCell>(CoverFrameCollectionViewCell::reuseIdentifier);
    strip_->setDataSource(this);
    strip_->reloadData();
    createSlider(top + stripHeight / 2, w);
}

void CoverPickerViewController::createSlider(int stripCentre, int w)
{
    slider_ = new CoverSlider(this);
    slider_->setGeometry(0, stripCentre - 40, w, 80);
    slider_->setMaximum(int(frames_.size()) - 1);
    // A touch away from the thumb belongs to the frame beneath it.
    slider_->setPassThrough([this](QPoint at) {
        const QPointF onStrip = QPointF(strip_->mapFrom(this, slider_->mapTo(this, at))) + strip_->contentOffset();
        strip_->tapItem(strip_->indexPathForItemAt(onStrip));
    });
    connect(slider_, &CoverSlider::valueChanged, this, &CoverPickerViewController::selectFrame);
}

int CoverPickerViewController::numberOfItems(CollectionView&, int)
{
    return int(frames_.size());
}

CollectionViewCell* CoverPickerViewController::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell = static_cast<CoverFrameCollectionViewCell*>(
        view.dequeueReusableCell(CoverFrameCollectionViewCell::reuseIdentifier));
    cell->setObjectName(QStringLiteral("frameCell%1").arg(path.item()));
    cell->showFrame(frames_.value(path.item()));
    return cell;
}

QSizeF CoverPickerViewController::sizeForItem(CollectionView&, const IndexPath& path)
{
    const QSize frame = frames_.value(path.item()).size();
    if (frame.isEmpty())
        return {};
    return {double(frameWidth), double(frameWidth) * frame.height() / frame.width()};
}

void CoverPickerViewController::didSelectItem(CollectionView&, const IndexPath& path)
{
    selectFrame(path.item());
}

void CoverPickerViewController::selectFrame(int index)
{
    if (index < 0 || index >= frames_.size())
        return;
    selected_ = index;
    const QImage& frame = frames_[index];
    QLabel* image = ui_->cropImageView;
    const int window = ui_->scrollView->width();
    const bool portrait = frame.height() > frame.width();
    const double longSide = double(window) * qMax(frame.width(), frame.height()) / qMin(frame.width(), frame.height());
    image->resize(portrait ? window : int(std::lround(longSide)), portrait ? int(std::lround(longSide)) : window);
    image->setPixmap(QPixmap::fromImage(frame));
    if (slider_) {
        slider_->setValue(index);
        slider_->setThumbFrame(frame);
    }
}

QImage CoverPickerViewController::croppedCover() const
{
    if (frames_.isEmpty())
        return {};
    const QImage& frame = frames_[selected_];
    const bool portrait = frame.height() > frame.width();
    const QScrollArea* area = ui_->scrollView;
    const double offset = portrait ? area->verticalScrollBar()->value() : area->horizontalScrollBar()->value();
    const double extent = portrait ? ui_->cropImageView->height() : ui_->cropImageView->width();
    return ClipFrames::squareAt(frame, offset, extent);
}

void CoverPickerViewController::clickDismiss(int tag)
{
    if (tag == confirmTag && !frames_.isEmpty())
        NotificationCenter::defaultCenter().post(QStringLiteral("updateCutImage"), QVariant::fromValue(croppedCover()));
    dismissViewController(true);
}
