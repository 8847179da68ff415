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
#include "recording/CoverFrameReader.h"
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
constexpr int sliderHeight = 80;
// The hint under the crop window (4 points of space and its line), and the margins that keep
// the strip off the window's bottom edge.
constexpr int tipsHeight = 24;
constexpr int margin = 8;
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

int CoverPickerViewController::framesPending() const
{
    return int(ready_.count(false));
}

void CoverPickerViewController::readFrames()
{
    const QString path = videoUrl_.startsWith(QLatin1String("file:")) ? QUrl(videoUrl_).toLocalFile() : videoUrl_;
    const auto info = ClipFrames::probe(path);
    if (!info || !info->hasVideo)
        return Toast::show(QStringLiteral("视频格式错误"));
    frameSize_ = info->uprightSize().isEmpty() ? QSize(1, 1) : info->uprightSize();
    times_ = ClipFrames::stripTimes(DeviceProfile::screenSize().width(), info->wholeSeconds());
    for (int i = 0; i < times_.size(); ++i) {
        frames_.append(QImage());
        readIndex_.append(i);
        ready_.append(false);
    }
    auto* reader = new CoverFrameReader(path, times_, this);
    connect(reader, &CoverFrameReader::frameRead, this, &CoverPickerViewController::frameArrived);
    reader->start();
}

void CoverPickerViewController::frameArrived(int index, const QImage& frame)
{
    const int position = int(readIndex_.indexOf(index));
    if (position < 0)
        return;
    if (frame.isNull())
        return dropFrame(position);
    frames_[position] = frame;
    ready_[position] = true;
    if (strip_)
        strip_->reloadItems(0, position, 1);
    if (position == selected_)
        selectFrame(selected_);
}

// A frame the clip would not give leaves the strip, as if it had never been asked for.
void CoverPickerViewController::dropFrame(int position)
{
    frames_.removeAt(position);
    times_.removeAt(position);
    readIndex_.removeAt(position);
    ready_.removeAt(position);
    if (position < selected_ || selected_ >= frames_.size())
        selected_ = qMax(0, selected_ - 1);
    if (strip_)
        strip_->reloadData();
    if (slider_)
        slider_->setMaximum(int(frames_.size()) - 1);
    if (frames_.isEmpty()) {
        Toast::show(QStringLiteral("视频格式错误"));
        if (confirmWaiting_)
            dismissViewController(true);
        return;
    }
    selectFrame(selected_);
}

void CoverPickerViewController::viewDidLoad()
{
    ui_ = std::make_unique<Ui::CoverPickerViewController>();
    ui_->setupUi(this);
    setBackgroundColor(Qt::black);
    for (PaintedButton* button : {ui_->cancelButton, ui_->confirmButton}) {
        button->setFont(Look::systemFont(15));
        button->setTitleColor(QStringLiteral("#ffffff"));
        connect(button, &QPushButton::clicked, this,
                [this, button]() { clickDismiss(button->property("tag").toInt()); });
    }
    readFrames();
    layoutViews();
    for (QWidget* part : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        part->show();
    if (!frames_.isEmpty())
        selectFrame(0);
}

// The crop window is as wide as the screen where the screen is tall enough; on a short screen it
// gives up width so that the hint, the strip and the slider over it fit above the bottom edge.
void CoverPickerViewController::layoutViews()
{
    const QSize screen = DeviceProfile::screenSize();
    const int w = screen.width();
    ui_->confirmButton->move(w - 70, ui_->confirmButton->y());
    const int stripHeight =
        frameSize_.isEmpty() ? 0 : int(std::lround(double(frameWidth) * frameSize_.height() / frameSize_.width()));
    const int bottomBlock = qMax(stripHeight, sliderHeight);
    const int side = qBound(0, screen.height() - cropTop - tipsHeight - bottomBlock - 2 * margin, w);
    ui_->scrollView->setGeometry((w - side) / 2, cropTop, side, side);
    FingerScroller::attach(ui_->scrollView);
    ui_->tipsLabel->setGeometry(0, cropTop + side + 4, w, 20);
    ui_->tipsLabel->setFont(Look::systemFont(12));
    Look::setTextColor(ui_->tipsLabel, Qt::white);
    // A square frame has nothing to drag.
    ui_->tipsLabel->setVisible(!frames_.isEmpty() && frameSize_.width() != frameSize_.height());
    if (frames_.isEmpty())
        return;
    const int stripCentre = qMin(cropTop + side + 60 + stripHeight / 2, screen.height() - margin - bottomBlock / 2);
    buildStrip(stripCentre - stripHeight / 2, w);
    createSlider(stripCentre, w);
}

void CoverPickerViewController::buildStrip(int top, int w)
{
    auto* layout = new FlowLayout;
    layout->minimumInteritemSpacing = 0;
    layout->minimumLineSpacing = 0;
    // One line of frames across the screen, however many: the last one runs on under the
    // strip's right edge instead of starting a second line.
    layout->sectionInset = QMarginsF(0, 0, qMin(0, w - int(frames_.size()) * frameWidth), 0);
    strip_ = new CollectionView(layout, this);
    strip_->setObjectName(QStringLiteral("collectionView"));
    const QSizeF item = sizeForItem(*strip_, IndexPath(0, 0));
    strip_->setGeometry(0, top, w, int(std::lround(item.height())));
    strip_->setShowsScrollIndicator(false);
    strip_->setBounces(false);
    Look::setBackground(strip_, Qt::green);
    strip_->registerClass<CoverFrameCollectionViewCell>(CoverFrameCollectionViewCell::reuseIdentifier);
    strip_->setDataSource(this);
    strip_->reloadData();
}

void CoverPickerViewController::createSlider(int stripCentre, int w)
{
    slider_ = new CoverSlider(this);
    slider_->setGeometry(0, stripCentre - sliderHeight / 2, w, sliderHeight);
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
    const QImage& read = frames_.value(path.item());
    const QSize frame = read.isNull() ? frameSize_ : read.size();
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
    if (slider_)
        slider_->setValue(index);
    showSelected();
    if (confirmWaiting_ && ready_[index])
        confirm();
}

// The chosen frame in the crop window and on the thumb; one still being read leaves the window
// empty at the frame's size, so the finger can already place the square.
void CoverPickerViewController::showSelected()
{
    const QImage& frame = frames_[selected_];
    const QSize size = frame.isNull() ? frameSize_ : frame.size();
    QLabel* image = ui_->cropImageView;
    const int window = ui_->scrollView->width();
    const bool portrait = size.height() > size.width();
    const double longSide = double(window) * qMax(size.width(), size.height()) / qMin(size.width(), size.height());
    image->resize(portrait ? window : int(std::lround(longSide)), portrait ? int(std::lround(longSide)) : window);
    image->setPixmap(QPixmap::fromImage(frame));
    if (slider_)
        slider_->setThumbFrame(frame);
}

QImage CoverPickerViewController::croppedCover() const
{
    if (frames_.isEmpty() || frames_[selected_].isNull())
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
    if (tag != confirmTag || frames_.isEmpty())
        return dismissViewController(true);
    if (!ready_[selected_]) {
        // The chosen frame is on its way: the picker closes with it when it comes.
        confirmWaiting_ = true;
        ui_->confirmButton->setEnabled(false);
        return;
    }
    confirm();
}

void CoverPickerViewController::confirm()
{
    confirmWaiting_ = false;
    NotificationCenter::defaultCenter().post(QStringLiteral("updateCutImage"), QVariant::fromValue(croppedCover()));
    dismissViewController(true);
}
