#pragma once

#include "platform/ui/CollectionViewCell.h"

class GiftModel;
class GiftTileView;
class QLabel;

// A received gift of the senders card's strip: the gift's picture, framed when picked, over
// "<giver>送".
class GiftSenderCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr auto reuseIdentifier = "giftcell";

    explicit GiftSenderCollectionViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);

    void setValueForGiftSenders(const GiftModel& model);
    GiftTileView* giftView() const { return giftView_; }
    QLabel* giftImage() const;
    QLabel* senderName() const { return senderName_; }

private:
    GiftTileView* giftView_;
    QLabel* senderName_;
};
