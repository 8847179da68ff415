/*
 * Each cell holds one tile, made as its Qt child so it dies with the cell; a model handed to the
 * cell goes on to that tile along with the text of its icon_uri.
 */
#include "playback/DoLittleGiftCollectionViewCell.h"

#include "playback/EmojiModel.h"
#include "playback/GiftTileView.h"

DoLittleGiftCollectionViewCell::DoLittleGiftCollectionViewCell(const QString& identifier, QWidget* parent)
    : CollectionViewCell(identifier, parent), tile_(new GiftTileView(this))
{
    tile_->setGeometry(0, 0, GiftTileView::side, GiftTileView::side);
}

QLabel* DoLittleGiftCollectionViewCell::giftImage() const
{
    return tile_->giftImage();
}

void DoLittleGiftCollectionViewCell::setvalueForGiftSendView(const EmojiModel& model)
{
    tile_->show(model, model.icon_uri.text());
}
