#pragma once

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/ReusePool.h"
#include "platform/ui/ScrollView.h"

#include <memory>

// Items placed by a layout (a flow of lines, a waterfall...). As with TableView, only the
// items in view have widgets, recycled through a reuse pool.
class CollectionView : public ScrollView {
    Q_OBJECT
public:
    // Takes ownership of the layout.
    explicit CollectionView(CollectionViewLayout* layout, QWidget* parent = nullptr);
    ~CollectionView() override;

    CollectionViewLayout* layout() const { return layout_.get(); }
    void setLayout(CollectionViewLayout* layout);
    void setDataSource(CollectionViewDataSource* source) { source_ = source; }

    void registerCell(const QString& identifier, ReusePool::Factory factory);
    template <class Cell>
    void registerClass(const QString& identifier)
    {
        registerCell(identifier, [identifier]() { return new Cell(identifier); });
    }
    CollectionViewCell* dequeueReusableCell(const QString& identifier);
    // Section headers come from a pool of their own.
    void registerHeader(const QString& identifier, ReusePool::Factory factory);
    ReusableView* dequeueReusableHeader(const QString& identifier);
    ReusableView* headerView(int section) const;

    void reloadData();
    CollectionViewCell* cellForItem(const IndexPath& path) const;
    QList<CollectionViewCell*> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleItems() const;
    IndexPath indexPathForItemAt(QPointF contentPoint) const;
    void scrollToItem(const IndexPath& path, bool animated);
    void tapItem(const IndexPath& path);

    // For layouts: the data source's answers.
    int numberOfSectionsInSource();
    int numberOfItemsInSource(int section);
    QSizeF sizeForItemInSource(const IndexPath& path, QSizeF fallback);
    qreal heightForHeaderInSource(int section);

Q_SIGNALS:
    void itemSelected(IndexPath path);

protected:
    void layoutContent() override;
    void tapAt(QPoint point) override;

private:
    void placeHeaders(const QRectF& visible);
    void place(QWidget* view, const QRectF& contentFrame);

    std::unique_ptr<CollectionViewLayout> layout_;
    CollectionViewDataSource* source_ = nullptr;
    ReusePool pool_;
    ReusePool headerPool_;
};
