#include "recording/CoverPickerViewController.h"

#include "core/ui/LoadingOverlays.h"
#include "core/ui/Look.h"
#include "core/ui/PageLoadingView.h"
#include "core/ui/Toast.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/FingerScroller.h"
#include "platform/ui/FlowLayout.h"
#include "recording/ClipFrames.h"
#include "recording/ClipReader.h"
#include "recording/CoverFrameCollectionViewCell.h"
#include "recording/CoverSlider.h"
#include "ui_CoverPickerViewController.h"

#include <QLabel>
#include <QScrollBar>
#include <QUrl>
#include <algorithm>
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

QList<QImage> CoverPickerViewController::frames() const
{
    QList<QImage> frames;
    for (const Slot& slot : slots_)
        frames.append(slot.frame.full);
    return frames;
}

QList<double> CoverPickerViewController::frameTimes() const
{
    QList<double> times;
    for (const Slot& slot : slots_)
        times.append(slot.time);
    return times;
}

// The slider is at least as high as its thumb: an upright frame's thumb is taller than the
// usual 80 points, and a cut thumb would lose its border.
int CoverPickerViewController::sliderHeightFor(QSize frame)
{
    return qMax(sliderHeight, CoverSlider::thumbHeight(frame));
}

int CoverPickerViewController::framesPending() const
{
    return int(std::count_if(slots_.begin(), slots_.end(), [](const Slot& slot) { return !slot.ready; }));
}

// The clip is opened on the pool: the picker shows at once and "取消" answers meanwhile.
void CoverPickerViewController::readFrames()
{
    path_ = videoUrl_.startsWith(QLatin1String("file:")) ? QUrl(videoUrl_).toLocalFile() : videoUrl_;
    clipReader_ = new ClipReader(this);
    clipReader_->start(path_, false, [this](const ClipReader::Result& read) { clipRead(read.info); });
}

void CoverPickerViewController::clipRead(const std::optional<MediaInfo>& info)
{
    if (!info || !info->hasVideo) {
        endLoadingSign();
        Toast::show(QStringLiteral("视频格式错误"));
        if (confirmWaiting_)
            dismissViewController(true);
        return;
    }
    frameSize_ = info->uprightSize().isEmpty() ? QSize(1, 1) : info->uprightSize();
    const QList<double> times = ClipFrames::stripTimes(DeviceProfile::screenSize().width(), info->wholeSeconds());
    for (int i = 0; i < times.size(); ++i)
        slots_.append({i, times.at(i), false, {}});
    layoutViews();
    for (QWidget* part : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        part->show();
    // The hint asks for a drag: only where a drag moves the square (a square frame has nothing
    // to move).
    ui_->tipsLabel->setVisible(!slots_.isEmpty() && cropImageSize(frameSize_) != ui_->scrollView->size());
    if (!slots_.isEmpty())
        selectFrame(0);
    startReading();
}

// Started once the views are laid out: the pool scales each frame to the sizes they show it at.
void CoverPickerViewController::startReading()
{
    if (slots_.isEmpty())
        return;
    const QSizeF item = sizeForItem(*strip_, IndexPath(0, 0));
    auto* reader = new CoverFrameReader(path_, frameTimes(), cropImageSize(frameSize_),
                                        QSize(frameWidth, int(std::lround(item.height()))), this);
    connect(reader, &CoverFrameReader::frameRead, this, &CoverPickerViewController::frameArrived);
    reader->start();
}

void CoverPickerViewController::frameArrived(int index, const CoverFrameReader::Frame& frame)
{
    const auto found =
        std::find_if(slots_.begin(), slots_.end(), [index](const Slot& slot) { return slot.readIndex == index; });
    if (found == slots_.end())
        return;
    const int position = int(found - slots_.begin());
    if (frame.full.isNull())
        return dropFrame(position);
    endLoadingSign();
    found->frame = frame;
    found->ready = true;
    if (strip_)
        strip_->reloadItems(0, position, 1);
    if (position == selected_)
        selectFrame(selected_);
}

// A frame the clip would not give leaves the strip, as if it had never been asked for.
void CoverPickerViewController::dropFrame(int position)
{
    slots_.removeAt(position);
    if (position < selected_ || selected_ >= slots_.size())
        selected_ = qMax(0, selected_ - 1);
    if (strip_)
        strip_->reloadData();
    if (slider_)
        slider_->setMaximum(int(slots_.size()) - 1);
    if (slots_.isEmpty()) {
        endLoadingSign();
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
        button->setTitleColor(Look::white);
        connect(button, &QPushButton::clicked, this,
                [this, button]() { clickDismiss(button->property("tag").toInt()); });
    }
    ui_->confirmButton->move(DeviceProfile::screenSize().width() - 70, ui_->confirmButton->y());
    // Until the clip is opened only the two buttons show; the rest is laid out by its size.
    for (QWidget* part : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        part->setVisible(part == ui_->cancelButton || part == ui_->confirmButton);
    // The crop window stays black until a frame is in: the loading sign lies over it. The
    // buttons, and the strip and slider laid out later, lie above the sign and answer meanwhile.
    LoadingOverlays::showPageLoading(view());
    ui_->cancelButton->raise();
    ui_->confirmButton->raise();
    readFrames();
}

// Only the sign this picker showed: another screen's is not the picker's to end.
void CoverPickerViewController::endLoadingSign()
{
    PageLoadingView* sign = LoadingOverlays::pageLoading();
    if (sign && view()->isAncestorOf(sign))
        LoadingOverlays::endPageLoading();
}

// The crop window is as wide as the screen where the screen is tall enough; on a short screen it
// gives up width so that the hint, the strip and the slider over it fit above the bottom edge.
void CoverPickerViewController::layoutViews()
{
    const QSize screen = DeviceProfile::screenSize();
    const int w = screen.width();
    const int stripHeight =
        frameSize_.isEmpty() ? 0 : int(std::lround(double(frameWidth) * frameSize_.height() / frameSize_.width()));
    const int bottomBlock = qMax(stripHeight, sliderHeightFor(frameSize_));
    const int side = qBound(0, screen.height() - cropTop - tipsHeight - bottomBlock - 2 * margin, w);
    ui_->scrollView->setGeometry((w - side) / 2, cropTop, side, side);
    FingerScroller::attach(ui_->scrollView);
    ui_->tipsLabel->setGeometry(0, cropTop + side + 4, w, 20);
    ui_->tipsLabel->setFont(Look::systemFont(12));
    Look::setTextColor(ui_->tipsLabel, Qt::white);
    if (slots_.isEmpty())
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
    layout->sectionInset = QMarginsF(0, 0, qMin(0, w - int(slots_.size()) * frameWidth), 0);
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
    const int height = sliderHeightFor(frameSize_);
    slider_->setGeometry(0, stripCentre - height / 2, w, height);
    slider_->setMaximum(int(slots_.size()) - 1);
    // A touch away from the thumb belongs to the frame beneath it.
    slider_->setPassThrough([this](QPoint at) {
        const QPointF onStrip = QPointF(strip_->mapFrom(this, slider_->mapTo(this, at))) + strip_->contentOffset();
        strip_->tapItem(strip_->indexPathForItemAt(onStrip));
    });
    connect(slider_, &CoverSlider::valueChanged, this, &CoverPickerViewController::selectFrame);
}

int CoverPickerViewController::numberOfItems(CollectionView&, int)
{
    return int(slots_.size());
}

CollectionViewCell* CoverPickerViewController::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell = static_cast<CoverFrameCollectionViewCell*>(
        view.dequeueReusableCell(CoverFrameCollectionViewCell::reuseIdentifier));
    cell->setObjectName(QStringLiteral("frameCell%1").arg(path.item()));
    cell->showFrame(path.item() < slots_.size() ? slots_.at(path.item()).frame.strip : QImage());
    return cell;
}

QSizeF CoverPickerViewController::sizeForItem(CollectionView&, const IndexPath& path)
{
    const QImage read = path.item() < slots_.size() ? slots_.at(path.item()).frame.full : QImage();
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
    if (index < 0 || index >= slots_.size())
        return;
    selected_ = index;
    if (slider_)
        slider_->setValue(index);
    showSelected();
    if (confirmWaiting_ && slots_.at(index).ready)
        confirm();
}

// The chosen frame in the crop window and on the thumb; one still being read leaves the window
// empty at the frame's size, so the finger can already place the square.
void CoverPickerViewController::showSelected()
{
    const CoverFrameReader::Frame& frame = slots_.at(selected_).frame;
    QLabel* image = ui_->cropImageView;
    image->resize(cropImageSize(frame.full.isNull() ? frameSize_ : frame.full.size()));
    image->setPixmap(QPixmap::fromImage(frame.window));
    if (slider_)
        slider_->setThumbPicture(frame.thumb);
}

// The crop window's picture: as wide as the window for an upright frame, as high for a lying one.
QSize CoverPickerViewController::cropImageSize(QSize frame) const
{
    const int window = ui_->scrollView->width();
    if (frame.isEmpty())
        return {window, window};
    const bool portrait = frame.height() > frame.width();
    const int longSide =
        int(std::lround(double(window) * qMax(frame.width(), frame.height()) / qMin(frame.width(), frame.height())));
    return portrait ? QSize(window, longSide) : QSize(longSide, window);
}

QImage CoverPickerViewController::croppedCover() const
{
    if (slots_.isEmpty() || slots_.at(selected_).frame.full.isNull())
        return {};
    const QImage& frame = slots_.at(selected_).frame.full;
    const bool portrait = frame.height() > frame.width();
    const QScrollArea* area = ui_->scrollView;
    const double offset = portrait ? area->verticalScrollBar()->value() : area->horizontalScrollBar()->value();
    const double extent = portrait ? ui_->cropImageView->height() : ui_->cropImageView->width();
    return ClipFrames::squareAt(frame, offset, extent);
}

void CoverPickerViewController::clickDismiss(int tag)
{
    if (tag != confirmTag || (slots_.isEmpty() && !clipReader_->isReading()))
        return dismissViewController(true);
    if (slots_.isEmpty() || !slots_.at(selected_).ready) {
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
    NotificationCenter::shared().post(CoverPickerViewController::coverCutNotification,
                                      QVariant::fromValue(croppedCover()));
    dismissViewController(true);
}
