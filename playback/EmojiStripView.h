#pragma once

#include "platform/ui/CollectionViewDataSource.h"

#include <QStringList>
#include <QWidget>

class CollectionView;

// The emoji keyboard's bottom strip: one tab, for the only face set. Its list is built the first
// time it is drawn.
class EmojiStripView : public QWidget, public CollectionViewDataSource {
    Q_OBJECT
public:
    explicit EmojiStripView(QWidget* parent = nullptr);

    CollectionView* emojiCollectionView() const { return emojiCollectionView_; }
    QStringList& emojiArray() { return emojiArray_; }

    int numberOfItems(CollectionView& view, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    QSizeF sizeForItem(CollectionView& view, const IndexPath& path) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    CollectionView* emojiCollectionView_ = nullptr;
    QStringList emojiArray_;
};
