/*
 * Shows a one-item collection list for which the widget itself is the data source. The list is
 * made in the first show event, so emojiCollectionView() is null before that.
 */
#include "playback/EmojiStripView.h"

#include "core/ui/Look.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageAssets.h"
#include "playback/EmojiCollectionViewCell.h"
#include "playback/HorizontalStripLayout.h"

EmojiStripView::EmojiStripView(QWidget* parent) : QWidget(parent)
{
    setObjectName("EmojiStripView");
}

void EmojiStripView::showEvent(QShowEvent*)
{
    // Show events come again whenever the keyboard reappears; without this test each would stack
    // another list on the old one.
    if (emojiCollectionView_)
        return;
    emojiCollectionView_ = new CollectionView(new HorizontalStripLayout(QSizeF(50, 37), 0, 0), this);
    emojiCollectionView_->setObjectName("emojiCollectionView");
    emojiCollectionView_->setGeometry(rect());
    Look::setBackground(emojiCollectionView_, Look::pageGrey);
    emojiCollectionView_->registerClass<EmojiCollectionViewCell>(EmojiCollectionViewCell::reuseIdentifier);
    emojiCollectionView_->setShowsScrollIndicator(false);
    emojiCollectionView_->setDataSource(this);
    emojiCollectionView_->reloadData();
    // A child made while its parent is already being shown stays hidden until it is shown itself.
    emojiCollectionView_->show();
}

int EmojiStripView::numberOfItems(CollectionView&, int)
{
    return 1;
}

QSizeF EmojiStripView::sizeForItem(CollectionView&, const IndexPath&)
{
    return {50, 37};
}

CollectionViewCell* EmojiStripView::cellForItem(CollectionView& view, const IndexPath&)
{
    // The cast relies on showEvent having registered this class under the same identifier.
    auto* cell =
        static_cast<EmojiCollectionViewCell*>(view.dequeueReusableCell(EmojiCollectionViewCell::reuseIdentifier));
    Look::setPicture(cell->emojiImage(), "biaoqing01");
    return cell;
}
