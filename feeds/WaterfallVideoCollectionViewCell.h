#pragma once

#include "core/shell/WeakDelegate.h"
#include "feeds/WaterfallCollectionViewCell.h"
#include "feeds/WaterfallVideoCollectionViewCellDelegate.h"

// A video of the waterfalls: cover, like and gift counts, the description (at most five
// lines) and the uploader.
class WaterfallVideoCollectionViewCell : public WaterfallCollectionViewCell {
    Q_OBJECT
public:
    static const QString reuseIdentifier;
    // The topic page registers the same cell under its own identifier.
    static const QString topicPageIdentifier;

    explicit WaterfallVideoCollectionViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);

    void setDelegate(WaterfallVideoCollectionViewCellDelegate* delegate) { delegate_.set(delegate); }
    void setVideoItem(const VideoListModel& item);

    QString userID() const { return userId_; }
    ImageView* attentionImage() const { return attentionImage_; }
    QLabel* attentionLabel() const { return attentionLabel_; }
    ImageView* giftImage() const { return giftImage_; }
    QLabel* giftLabel() const { return giftLabel_; }
    QLabel* descLabel() const { return descLabel_; }

protected:
    void layoutParts(qreal cellWidth) override;
    void userTapped(const QString& userId) override;

private:
    WeakDelegate<WaterfallVideoCollectionViewCellDelegate> delegate_;
    ImageView* attentionImage_;
    QLabel* attentionLabel_;
    ImageView* giftImage_;
    QLabel* giftLabel_;
    QLabel* descLabel_;
    // The description in full; the label shows what its capped room holds.
    QString note_;
};
