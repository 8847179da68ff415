/*
 * Takes the source as a pixmap, scales its alpha by a horizontal gradient and draws the result in
 * the source's place.
 */
#include "platform/ui/EdgeFadeEffect.h"

#include <QLinearGradient>
#include <QPainter>

EdgeFadeEffect::EdgeFadeEffect(int fadeWidth, int clearWidth, QObject* parent)
    : QGraphicsEffect(parent), fadeWidth_(fadeWidth), clearWidth_(clearWidth)
{
}

void EdgeFadeEffect::draw(QPainter* painter)
{
    QPoint offset;
    QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (picture.isNull())
        return;
    const QSizeF size = QSizeF(picture.size()) / picture.devicePixelRatio();
    {
        // The mask painter has to end, with this block, before the pixmap is drawn.
        QPainter mask(&picture);
        mask.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        // With width 100, fade 20 and clear 10 the gradient runs from 70 to 90; beyond its ends
        // the end colours continue.
        QLinearGradient fade(size.width() - clearWidth_ - fadeWidth_, 0, size.width() - clearWidth_, 0);
        fade.setColorAt(0, Qt::black);
        fade.setColorAt(1, Qt::transparent);
        mask.fillRect(QRectF(QPointF(0, 0), size), fade);
    }
    painter->drawPixmap(offset, picture);
}
