#pragma once

#include "platform/ui/CollectionViewCell.h"

class EmojiModel;
class GiftTileView;
class QLabel;

// A gift of the send-gift card's strip: its catalogue picture, framed when picked.
class DoLittleGiftCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr auto reuseIdentifier = "dogiftcell";

    explicit DoLittleGiftCollectionViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);

    void setvalueForGiftSendView(const EmojiModel& model);
    QLabel* giftImage() const;
    GiftTileView* tile() const { return tile_; }

private:
    GiftTileView* tile_;
};
