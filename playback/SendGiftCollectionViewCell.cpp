/*
 * Puts a GiftTileView into a strip cell: the tile keeps a fixed square at the cell's origin and is
 * given the gift together with its catalogue picture to show.
 */
#include "playback/SendGiftCollectionViewCell.h"

#include "core/model/GiftModel.h"
#include "playback/GiftTileView.h"

SendGiftCollectionViewCell::SendGiftCollectionViewCell(const QString& identifier, QWidget* parent)
    : CollectionViewCell(identifier, parent), tile_(new GiftTileView(this))
{
    tile_->setGeometry(0, 0, GiftTileView::side, GiftTileView::side);
}

QLabel* SendGiftCollectionViewCell::giftImage() const
{
    return tile_->giftImage();
}

void SendGiftCollectionViewCell::setValueForGiftSenders(const GiftModel& model)
{
    tile_->show(model, model.icon_uri.text());
}
