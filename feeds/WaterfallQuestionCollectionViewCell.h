/*
 * Declares a cell that is given its delegate and item from outside and reports user taps through
 * that delegate.
 */
#pragma once

#include "core/shell/WeakDelegate.h"
#include "feeds/WaterfallCollectionViewCell.h"
#include "feeds/WaterfallQuestionCollectionViewCellDelegate.h"

// An answered question of the waterfalls: cropped cover, the question, the answerer and the
// corner badge.
class WaterfallQuestionCollectionViewCell : public WaterfallCollectionViewCell {
    Q_OBJECT
public:
    // Registration and dequeuing must both use this identifier.
    static const QString reuseIdentifier;

    explicit WaterfallQuestionCollectionViewCell(const QString& identifier = reuseIdentifier,
                                                 QWidget* parent = nullptr);

    void setDelegate(WaterfallQuestionCollectionViewCellDelegate* delegate) { delegate_.set(delegate); }
    void setQuestionItem(const VideoListModel& item);

    QString userId() const { return userId_; }
    QLabel* questionLabel() const { return questionLabel_; }
    ImageView* cornerBadge() const { return cornerBadge_; }

protected:
    void layoutParts(qreal cellWidth) override;
    void userTapped(const QString& userId) override;

private:
    // Held weakly, so get() can give null and is tested before use.
    WeakDelegate<WaterfallQuestionCollectionViewCellDelegate> delegate_;
    QLabel* questionLabel_;
    // The question in full, kept apart from the label, whose text may be cut; each layout cuts
    // afresh from this copy.
    QString question_;
    ImageView* cornerBadge_;
};
