/*
 * Paints a label's pixmap itself: paintEvent() sets a clip, fills the background, then draws the
 * picture into pictureRect(), and the setters store a value and ask for a repaint.
 */
#include "platform/ui/ImageView.h"

#include <QPainter>
#include <QPainterPath>

ImageView::ImageView(QWidget* parent, ContentMode mode) : QLabel(parent), mode_(mode) {}

void ImageView::setContentMode(ContentMode mode)
{
    mode_ = mode;
    update();
}

void ImageView::setBackgroundColor(const QColor& color)
{
    background_ = color;
    update();
}

void ImageView::setCornerRadius(qreal radius)
{
    radius_ = radius;
    setProperty("cornerRadius", radius);
    update();
}

QRectF ImageView::pictureRect() const
{
    const QPixmap picture = pixmap();
    const QRectF frame(rect());
    if (picture.isNull() || mode_ == ContentMode::ScaleToFill)
        return frame;
    // A 200 by 100 picture in a 100 by 100 view becomes 100 by 50 at y 25 for AspectFit;
    // AspectFill keeps it 200 by 100 at x -50, and the clip in paintEvent() cuts the sides.
    QSizeF size = QSizeF(picture.size())
                      .scaled(frame.size(),
                              mode_ == ContentMode::AspectFit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
    return QRectF(frame.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void ImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (radius_ > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), radius_, radius_);
        painter.setClipPath(clip);
    } else {
        painter.setClipRect(rect());
    }
    painter.fillRect(rect(), background_);
    const QPixmap picture = pixmap();
    if (!picture.isNull())
        painter.drawPixmap(pictureRect(), picture, QRectF(picture.rect()));
}
