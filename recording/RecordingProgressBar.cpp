/*
 * Draws recording progress with plain coloured child widgets. The owner adds a stretch when a
 * segment starts, sets its width as the segment grows, and recolours or removes the last one when
 * deleting. Stretches and the minimum mark live in the track, while the end marker is a sibling of
 * the track, so it can lie on top of them. Width changes and removals move the marker; adding a
 * stretch leaves it until the next width arrives.
 */
#include "recording/RecordingProgressBar.h"

#include "core/ui/Look.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

QColor RecordingProgressBar::normalColor()
{
    return Look::recordedCyan;
}

QColor RecordingProgressBar::deleteColor()
{
    return Look::deleteRed;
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
    track_ = new QWidget(this);
    track_->setObjectName(QStringLiteral("track"));
    track_->setGeometry(0, 0, width(), barHeight);
    paint(track_, Qt::white);
    minimumMark_ = new QWidget(track_);
    minimumMark_->setObjectName(QStringLiteral("minimumMark"));
    const int screenWidth = DeviceProfile::screenSize().width();
    // Placed for the 15-second mode: on a 375-point screen 375 / 15 * 3 = 75.
    minimumMark_->setGeometry(int(std::lround(screenWidth / 15.0 * 3)), 0, 1, barHeight);
    paint(minimumMark_, Qt::black);
    endMarker_ = new QLabel(this);
    endMarker_->setObjectName(QStringLiteral("endMarker"));
    endMarker_->setScaledContents(true);
    endMarker_->setPixmap(ImageAssets::named(QStringLiteral("record_progressbar_front.png")));
    endMarker_->resize(markerWidth, barHeight);
    refreshIndicator();
}

void RecordingProgressBar::paint(QWidget* view, const QColor& color)
{
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
    // Without this a plain child widget would not fill itself with the palette's window colour.
    view->setAutoFillBackground(true);
}

// Each new stretch starts where the last one ended, and the last one gives up its final point
// for the gap.
void RecordingProgressBar::addSegment()
{
    int x = 0;
    if (!segmentViews_.isEmpty()) {
        QWidget* last = segmentViews_.last();
        x = last->x() + last->width();
        // A stretch at 0 that is 100 wide shrinks to 99 and the new one starts at 100, which
        // leaves point 99 white.
        last->resize(last->width() - 1, barHeight);
    }
    auto* stretch = new QWidget(track_);
    stretch->setObjectName(QStringLiteral("progressView"));
    stretch->setGeometry(x, 0, 1, barHeight);
    paint(stretch, normalColor());
    stretch->show();
    // The new stretch is stacked above its siblings, so the mark has to be lifted again to stay
    // visible.
    minimumMark_->raise();
    segmentViews_.append(stretch);
}

void RecordingProgressBar::setLastSegmentWidth(double width)
{
    if (segmentViews_.isEmpty())
        return;
    QWidget* last = segmentViews_.last();
    last->resize(int(std::lround(width)), barHeight);
    refreshIndicator();
}

void RecordingProgressBar::setLastSegmentStyle(int style)
{
    if (segmentViews_.isEmpty() || (style != 0 && style != 1))
        return;
    paint(segmentViews_.last(), style == 0 ? normalColor() : deleteColor());
    endMarker_->setVisible(style == 0);
}

void RecordingProgressBar::removeLastSegment()
{
    if (segmentViews_.isEmpty())
        return;
    delete segmentViews_.takeLast();
    endMarker_->show();
    refreshIndicator();
}

// The marker sits on the last stretch's end, but always whole on the bar: at its start before
// the first stretch, and at its end however long the last stretch grew.
void RecordingProgressBar::refreshIndicator()
{
    double centreX = 0;
    if (!segmentViews_.isEmpty()) {
        const QWidget* last = segmentViews_.last();
        centreX = last->x() + last->width();
    }
    // On a 375-point bar an end at 0 gives -1, held to 0, and an end at 375 gives 374, held to
    // 373. The std::max keeps the upper bound from dropping below the lower one, which std::clamp
    // requires.
    const double left = std::clamp(centreX - markerWidth / 2.0, 0.0, double(std::max(0, width() - markerWidth)));
    endMarker_->move(int(std::lround(left)), height() / 2 - barHeight / 2);
    endMarker_->raise();
}
