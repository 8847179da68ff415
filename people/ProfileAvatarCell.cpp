/*
 * Draws a picture as a round avatar and keeps the original beside it. setAvatar() stores the image
 * and paints a clipped copy into the icon label, and each resize moves that label to the right
 * edge.
 */
#include "people/ProfileAvatarCell.h"

#include "core/ui/Look.h"
#include "ui_ProfileAvatarCell.h"

#include <QPainter>
#include <QPainterPath>

ProfileAvatarCell::ProfileAvatarCell(const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(reuseIdentifier, parent), ui_(new Ui::ProfileAvatarCell)
{
    ui_->setupUi(this);
    Look::setTextLook(ui_->nicknameText, {.text = Look::ink, .background = Qt::transparent, .pixelSize = 12});
    setBackgroundColor(Look::offWhite);
}

// Defined here, where the Ui type held by the unique_ptr is complete.
ProfileAvatarCell::~ProfileAvatarCell() = default;

QLabel* ProfileAvatarCell::iconImage() const
{
    return ui_->iconImage;
}

QLabel* ProfileAvatarCell::nicknameText() const
{
    return ui_->nicknameText;
}

void ProfileAvatarCell::setAvatar(const QImage& image)
{
    avatar_ = image;
    const int side = ui_->iconImage->width();
    QPixmap round(side, side);
    // A new pixmap has undefined content, so it is cleared first; the corners outside the circle
    // stay transparent.
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, side, side));
    painter.setClipPath(circle);
    painter.drawImage(QRect(0, 0, side, side), image);
    // Painting has to end before the pixmap is handed on.
    painter.end();
    ui_->iconImage->setPixmap(round);
}

void ProfileAvatarCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    // A 50-point icon in a row of 320 by 70 lands at 255, 10.
    ui_->iconImage->move(width() - 15 - ui_->iconImage->width(), (height() - ui_->iconImage->height()) / 2);
}
