#pragma once

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewReorderDelegate.h"

#include <QLabel>
#include <QPointer>

// A collection view whose items the user rearranges by pressing one and dragging it: a picture
// of the item follows the finger while its place stays empty, and each time the finger comes
// over another place that the delegate allows, the item moves there and the others close up.
// A press on an item that may not move, or outside the items, scrolls as usual.
class ReorderableCollectionView : public CollectionView {
    Q_OBJECT
public:
    static constexpr qint64 dropMs = 200;

    explicit ReorderableCollectionView(CollectionViewLayout* layout, QWidget* parent = nullptr);

    void setReorderDelegate(CollectionViewReorderDelegate* delegate) { reorder_ = delegate; }
    bool isReordering() const { return lifted_ != nullptr; }

protected:
    void layoutContent() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void lift(QPointF point);
    void follow(QPointF point);
    void drop();

    CollectionViewReorderDelegate* reorder_ = nullptr;
    IndexPath pressed_{-1, -1};
    QPointF pressPoint_;
    IndexPath moving_{-1, -1};
    QPointF grabOffset_;
    QPointer<QLabel> lifted_;
};
