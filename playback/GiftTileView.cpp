/*
 * Draws a gift's square in layers: paintEvent fills the rounded ground, the picture lies over it
 * and a border label on top is visible while the gift is picked. show sets every layer from the
 * model, so a reused tile loses its earlier look.
 */
#include "playback/GiftTileView.h"

#include "core/model/GiftModel.h"
#include "core/ui/Look.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"

#include <QPainter>
#include <QPainterPath>

GiftTileView::GiftTileView(QWidget* parent) : QWidget(parent), background_(Look::white)
{
    giftImage_ = new QLabel(this);
    giftImage_->setObjectName("giftImage");
    giftImage_->setGeometry(0, 0, side, side);
    giftImage_->setScaledContents(true);
    // The picked frame lies over the picture, as a layer border does.
    frame_ = new QLabel(this);
    frame_->setObjectName("giftFrame");
    frame_->setGeometry(0, 0, side, side);
    // Taps pass through the frame to what lies beneath.
    frame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    Look::setTextLook(frame_, {.background = Qt::transparent, .radius = 3, .border = Look::coral});
    frame_->hide();
}

void GiftTileView::show(const GiftModel& model, const QString& pictureUrl)
{
    const bool picked = model.isPicked();
    background_ = picked ? Look::snow : Look::white;
    // Only reported by borderWidth(); frame_ draws the visible border.
    borderWidth_ = picked ? 0.5 : 0;
    frame_->setVisible(picked);
    ImageLoader::shared().setImage(giftImage_, pictureUrl, ImageAssets::named("noVideoData"));
    update();
}

void GiftTileView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Pulled in by 0.25 on each side, so a tile of 44 is filled over 43.5.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 3, 3);
    painter.fillPath(shape, background_);
}
