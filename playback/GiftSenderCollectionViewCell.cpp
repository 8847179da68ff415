#include "playback/GiftSenderCollectionViewCell.h"

#include "core/model/GiftModel.h"
#include "core/ui/Look.h"
#include "core/ui/OneLineText.h"
#include "playback/GiftTileView.h"

#include <QLabel>

GiftSenderCollectionViewCell::GiftSenderCollectionViewCell(const QString& identifier, QWidget* parent)
    : CollectionViewCell(identifier, parent), giftView_(new GiftTileView(this)), senderName_(new QLabel(this))
{
    giftView_->setObjectName("giftView");
    giftView_->setGeometry(0, 10, GiftTileView::side, GiftTileView::side);
    senderName_->setObjectName("senderName");
    senderName_->setTextFormat(Qt::PlainText);
    senderName_->setGeometry(0, 57, 44, 10);
    senderName_->setAlignment(Qt::AlignCenter);
    QFont font = senderName_->font();
    font.setPixelSize(10);
    senderName_->setFont(font);
    QPalette palette = senderName_->palette();
    palette.setColor(QPalette::WindowText, Look::slate);
    senderName_->setPalette(palette);
}

QLabel* GiftSenderCollectionViewCell::giftImage() const
{
    return giftView_->giftImage();
}

void GiftSenderCollectionViewCell::setValueForGiftSenders(const GiftModel& model)
{
    giftView_->show(model, model.gift_icon_uri.text());
    // A giver without a name still reads as a gift ("送"), never as "(null)送"; a long name shows
    // its start and ends in "…" within the tile's width.
    OneLineText::show(senderName_, QStringLiteral("%1送").arg(model.sender_name.text()));
}
