#pragma once

#include "platform/ui/CollectionViewCell.h"

class EmojiModel;
class GiftTileView;
class QLabel;

// A received gift of the senders card's strip: the gift's picture, framed when picked, over
// "<giver>送".
class LittleGiftCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr auto reuseIdentifier = "giftcell";

    explicit LittleGiftCollectionViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);

    void setvalueForGiftSendView(const EmojiModel& model);
    GiftTileView* giftView() const { return giftView_; }
    QLabel* giftImage() const;
    QLabel* senderName() const { return senderName_; }

private:
    GiftTileView* giftView_;
    QLabel* senderName_;
};
