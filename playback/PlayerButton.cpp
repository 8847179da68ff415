/*
 * Paints a two-state button itself: an optional glow while pressed, then the current picture over
 * it. Both setters refresh the "imageName" property and ask for a repaint, since either can change
 * which picture is current.
 */
#include "playback/PlayerButton.h"

#include "core/ui/Look.h"
#include "platform/ui/ImageAssets.h"

#include <QPainter>
#include <QRadialGradient>

PlayerButton::PlayerButton(QWidget* parent) : LargeTouchButton(parent)
{
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
}

void PlayerButton::setImages(const QString& normal, const QString& selected)
{
    normalImage_ = normal;
    selectedImage_ = selected;
    setProperty("imageName", imageName());
    update();
}

void PlayerButton::setSelected(bool selected)
{
    selected_ = selected;
    setProperty("imageName", imageName());
    update();
}

// Content centred at the picture's own size.
void PlayerButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (glow_ && isDown()) {
        const QPointF centre = QRectF(rect()).center();
        // Reaches 6 past half the longer side: a 40 by 30 button gets 20 + 6 = 26, and the
        // widget's edge cuts off the rest.
        const qreal radius = qMax(width(), height()) / 2.0 + 6;
        QRadialGradient light(centre, radius);
        light.setColorAt(0, Look::glow);
        light.setColorAt(1, Look::clearWhite);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(light);
        painter.drawEllipse(centre, radius, radius);
    }
    const QPixmap picture = ImageAssets::named(imageName());
    if (picture.isNull())
        return;
    // Dividing by the pixel ratio gives the logical size: 80 pixels at ratio 2 are drawn 40 wide.
    const QSizeF size = QSizeF(picture.size()) / picture.devicePixelRatio();
    painter.drawPixmap(QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size), picture,
                       QRectF(picture.rect()));
}
