#include "recording/RecordingProgressBar.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"

#include <QLabel>
#include <cmath>

QColor RecordingProgressBar::normalColor()
{
    return QColor(68, 214, 254);
}

QColor RecordingProgressBar::deleteColor()
{
    return QColor(224, 66, 39);
}

RecordingProgressBar* RecordingProgressBar::getInstance(QWidget* parent)
{
    return new RecordingProgressBar(QRect(0, 0, DeviceProfile::screenSize().width(), barHeight), parent);
}

RecordingProgressBar::RecordingProgressBar(const QRect& frame, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("progressBar"));
    setGeometry(frame);
    paint(this, Qt::white);
    barView_ = new QWidget(this);
    barView_->setObjectName(QStringLiteral("barView"));
    barView_->setGeometry(0, 0, width(), barHeight);
    paint(barView_, Qt::white);
    intervalView_ = new QWidget(barView_);
    intervalView_->setObjectName(QStringLiteral("intervalView"));
    const int screenWidth = DeviceProfile::screenSize().width();
    intervalView_->setGeometry(int(std::lround(screenWidth / 15.0 * 3)), 0, 1, barHeight);
    paint(intervalView_, Qt::black);
    progressIndicator_ = new QLabel(this);
    progressIndicator_->setObjectName(QStringLiteral("progressIndicator"));
    progressIndicator_->setScaledContents(true);
    progressIndicator_->setPixmap(ImageAssets::named(QStringLiteral("record_progressbar_front.png")));
    progressIndicator_->resize(markerWidth, barHeight);
    refreshIndicator();
}

void RecordingProgressBar::paint(QWidget* view, const QColor& color)
{
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
    view->setAutoFillBackground(true);
}

// Each new stretch starts where the last one ended, and the last one gives up its final point
// for the gap.
void RecordingProgressBar::addProgressView()
{
    int x = 0;
    if (!progressViewArray_.isEmpty()) {
        QWidget* last = progressViewArray_.last();
        x = last->x() + last->width();
        last->resize(last->width() - 1, barHeight);
    }
    auto* stretch = new QWidget(barView_);
    stretch->setObjectName(QStringLiteral("progressView"));
    stretch->setGeometry(x, 0, 1, barHeight);
    paint(stretch, normalColor());
    stretch->show();
    intervalView_->raise();
    progressViewArray_.append(stretch);
}

void RecordingProgressBar::setLastProgressToWidth(double width)
{
    if (progressViewArray_.isEmpty())
        return;
    QWidget* last = progressViewArray_.last();
    last->resize(int(std::lround(width)), barHeight);
    refreshIndicator();
}

void RecordingProgressBar::setLastProgressToStyle(int style)
{
    if (progressViewArray_.isEmpty() || (style != 0 && style != 1))
        return;
    paint(progressViewArray_.last(), style == 0 ? normalColor() : deleteColor());
    progressIndicator_->setVisible(style == 0);
}

void RecordingProgressBar::deleteLastProgress()
{
    if (progressViewArray_.isEmpty())
        return;
    delete progressViewArray_.takeLast();
    progressIndicator_->show();
    refreshIndicator();
}

// The marker never goes past the bar's width + 1, however long the last stretch grew.
void RecordingProgressBar::refreshIndicator()
{
    double centreX = 0;
    if (!progressViewArray_.isEmpty()) {
        const QWidget* last = progressViewArray_.last();
        centreX = std::min(double(last->x() + last->width()), width() - markerWidth / 2.0 + 2);
    }
    progressIndicator_->move(int(std::lround(centreX - markerWidth / 2.0)), height() / 2 - barHeight / 2);
    progressIndicator_->raise();
}
