#pragma once

#include "platform/ui/CollectionViewCell.h"

class QLabel;

// The tab of a face set in the emoji keyboard's bottom strip.
class EmojiCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr auto reuseIdentifier = "EmojiCollectionViewCell";

    explicit EmojiCollectionViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);
    QLabel* emojiImage() const { return emojiImage_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* emojiImage_;
};
