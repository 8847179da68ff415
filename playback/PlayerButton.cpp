#include "playback/PlayerButton.h"

#include "platform/ui/ImageAssets.h"

#include <QPainter>

PlayerButton::PlayerButton(QWidget* parent) : LXButton(parent)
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
    const QPixmap picture = ImageAssets::named(imageName());
    if (picture.isNull())
        return;
    QPainter painter(this);
    const QSizeF size = QSizeF(picture.size()) / picture.devicePixelRatio();
    painter.drawPixmap(QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size), picture,
                       QRectF(picture.rect()));
}
