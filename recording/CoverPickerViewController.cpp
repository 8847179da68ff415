#include "recording/CoverPickerViewController.h"

#include "core/ui/Look.h"
#include "core/ui/Toast.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/TapRecognizer.h"
#include "recording/ClipFrames.h"
#include "recording/CoverSlider.h"
#include "recording/PaintedButton.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <cmath>

namespace {
constexpr int cropTop = 64;
}

CoverPickerViewController::CoverPickerViewController(const QString& videoUrl, QWidget* parent)
    : ViewController(parent), videoUrl_(videoUrl)
{
    setObjectName(QStringLiteral("CoverPickerViewController"));
    setTitle(QStringLiteral("选择封面"));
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
    setBackgroundColor(Qt::black);
    readFrames();
    for (const auto& [name, title, confirm] :
         {std::tuple{"cancelButton", "取消", false}, std::tuple{"confirmButton", "确定", true}}) {
        auto* button = new PaintedButton(this);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(confirm ? w - 70 : 10, 20, 60, 30);
        button->setText(QString::fromUtf8(title));
        button->setFont(Look::systemFont(15));
        button->setTitleColor(QStringLiteral("#ffffff"));
        connect(button, &QPushButton::clicked, this, [this, confirm = confirm]() { finish(confirm); });
    }
    buildCropArea(w);
    buildStrip(w);
    for (QWidget* part : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        part->show();
    if (!frames_.isEmpty())
        selectFrame(0);
}

void CoverPickerViewController::buildCropArea(int w)
{
    cropArea_ = new QScrollArea(this);
    cropArea_->setObjectName(QStringLiteral("scrollView"));
    cropArea_->setGeometry(0, cropTop, w, w);
    cropArea_->setFrameShape(QFrame::NoFrame);
    cropArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cropArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cropImage_ = new QLabel;
    cropImage_->setObjectName(QStringLiteral("cropImageView"));
    cropImage_->setScaledContents(true);
    cropArea_->setWidget(cropImage_);
    auto* tips = Look::label(this, QStringLiteral("tipsLabel"), QRectF(0, cropTop + w + 4, w, 20), Qt::white, 12,
                             Qt::AlignCenter);
    tips->setText(QStringLiteral("拖动画面选择封面区域"));
    tips->setVisible(!frames_.isEmpty() && frames_.first().width() != frames_.first().height());
}

void CoverPickerViewController::buildStrip(int w)
{
    if (frames_.isEmpty())
        return;
    const QSize first = frames_.first().size();
    const int stripHeight = int(std::lround(50.0 * first.height() / first.width()));
    const int top = cropTop + w + 60;
    strip_ = new QWidget(this);
    strip_->setObjectName(QStringLiteral("collectionView"));
    strip_->setGeometry(0, top, w, stripHeight);
    Look::setBackground(strip_, Qt::green);
    for (int i = 0; i < frames_.size(); ++i) {
        auto* cell = new QLabel(strip_);
        cell->setObjectName(QStringLiteral("frameCell%1").arg(i));
        cell->setGeometry(i * 50, 0, 50, stripHeight);
        cell->setScaledContents(true);
        cell->setPixmap(QPixmap::fromImage(frames_[i]));
        TapRecognizer::attach(cell, [this, i]() { selectFrame(i); });
    }
    slider_ = new CoverSlider(this);
    slider_->setGeometry(0, top + stripHeight / 2 - 40, w, 80);
    slider_->setMaximum(int(frames_.size()) - 1);
    slider_->setPassThrough([this](QPoint at) { selectFrame(qBound(0, at.x() / 50, int(frames_.size()) - 1)); });
    connect(slider_, &CoverSlider::valueChanged, this, &CoverPickerViewController::selectFrame);
}

void CoverPickerViewController::selectFrame(int index)
{
    if (index < 0 || index >= frames_.size())
        return;
    selected_ = index;
    const QImage& frame = frames_[index];
    const int window = cropArea_->width();
    const bool portrait = frame.height() > frame.width();
    const double longSide = double(window) * qMax(frame.width(), frame.height()) / qMin(frame.width(), frame.height());
    cropImage_->resize(portrait ? window : int(std::lround(longSide)), portrait ? int(std::lround(longSide)) : window);
    cropImage_->setPixmap(QPixmap::fromImage(frame));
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
    const double offset =
        portrait ? cropArea_->verticalScrollBar()->value() : cropArea_->horizontalScrollBar()->value();
    const double extent = portrait ? cropImage_->height() : cropImage_->width();
    return ClipFrames::squareAt(frame, offset, extent);
}

void CoverPickerViewController::finish(bool confirmed)
{
    if (confirmed && !frames_.isEmpty())
        NotificationCenter::defaultCenter().post(QStringLiteral("updateCutImage"), QVariant::fromValue(croppedCover()));
    dismissViewController(true);
}
