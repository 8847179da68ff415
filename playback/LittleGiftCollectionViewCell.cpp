/*
 * Lays out a gift tile and a giver's name at fixed places once, in the constructor;
 * setvalueForGiftSendView then only refills both from a model. Both views are children of the
 * cell, so Qt deletes them with it.
 */
#include "playback/LittleGiftCollectionViewCell.h"

#include "categories/ColorCommon.h"
#include "playback/EmojiModel.h"
#include "playback/GiftTileView.h"

#include <QLabel>

LittleGiftCollectionViewCell::LittleGiftCollectionViewCell(const QString& identifier, QWidget* parent)
    : CollectionViewCell(identifier, parent), giftView_(new GiftTileView(this)), senderName_(new QLabel(this))
{
    giftView_->setObjectName("giftView");
    giftView_->setGeometry(0, 10, GiftTileView::side, GiftTileView::side);
    senderName_->setObjectName("senderName");
    // The text is 10 pixels high to fit this 10-pixel strip, y 57 to 67; a larger font would be
    // clipped.
    senderName_->setGeometry(0, 57, 44, 10);
    senderName_->setAlignment(Qt::AlignCenter);
    QFont font = senderName_->font();
    font.setPixelSize(10);
    senderName_->setFont(font);
    QPalette palette = senderName_->palette();
    palette.setColor(QPalette::WindowText, colorWithHexColor("#8497a2"));
    senderName_->setPalette(palette);
}

QLabel* LittleGiftCollectionViewCell::giftImage() const
{
    return giftView_->giftImage();
}

void LittleGiftCollectionViewCell::setvalueForGiftSendView(const EmojiModel& model)
{
    giftView_->show(model, model.gift_icon_uri.text());
    // A giver without a name still reads as a gift ("送"), never as "(null)送".
    senderName_->setText(QStringLiteral("%1送").arg(model.sender_name.text()));
}
