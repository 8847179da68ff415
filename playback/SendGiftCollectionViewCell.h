#pragma once

#include "platform/ui/CollectionViewCell.h"

class GiftModel;
class GiftTileView;
class QLabel;

// A gift of the send-gift card's strip: its catalogue picture, framed when picked.
class SendGiftCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr auto reuseIdentifier = "dogiftcell";

    explicit SendGiftCollectionViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);

    void setValueForGiftSenders(const GiftModel& model);
    QLabel* giftImage() const;
    GiftTileView* tile() const { return tile_; }

private:
    GiftTileView* tile_;
};
