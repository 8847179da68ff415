/*
 * Paints a dimmed screen with a filling bar and a percentage, and swallows mouse presses. The bar
 * is painted from fraction_, while the text is a child label lying over the same 56-point strip.
 */
#include "recording/UploadOverlayView.h"

#include "core/ui/Look.h"
#include "platform/ui/DeviceProfile.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

UploadOverlayView::UploadOverlayView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("hiddenView"));
    setGeometry(QRect(QPoint(0, 0), DeviceProfile::screenSize()));
    const int w = width();
    const int h = height();
    percentLabel_ =
        Look::label(this, QStringLiteral("percentLabel"), QRectF(0, h - 56, w, 56), Qt::white, 16, Qt::AlignCenter);
    // It starts hidden, and setFraction() does not show it; the owner does.
    hide();
}

void UploadOverlayView::setFraction(float fraction)
{
    // Clamped so the filled part can't run past the track.
    fraction_ = qBound(0.0f, fraction, 1.0f);
    update();
    percentLabel_->setText(QString::asprintf("视频上传中...%.0lf%%", double(fraction) * 100));
}

QString UploadOverlayView::progressText() const
{
    return percentLabel_->text();
}

void UploadOverlayView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Look::dim);
    // The progress bar along the bottom, drawn 28 times its usual 2-point thickness.
    const QRect track(0, height() - 56, width(), 56);
    painter.fillRect(track, Look::blue);
    // Rounded to the nearest pixel: 0.5 of a 375-wide track is 187.5, drawn as 188.
    painter.fillRect(QRect(track.topLeft(), QSize(int(std::lround(track.width() * double(fraction_))), track.height())),
                     Look::uploadedBlue);
}

void UploadOverlayView::mousePressEvent(QMouseEvent* event)
{
    // Nothing under the overlay may be used while the upload runs.
    event->accept();
}
