#pragma once

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/IndexPathMoves.h"
#include "platform/ui/ItemSizeCache.h"
#include "platform/ui/ReusePool.h"
#include "platform/ui/ScrollView.h"

#include <memory>

// Items placed by a layout (a flow of lines, a waterfall...). As with TableView, only the
// items in view have widgets, recycled through a reuse pool, and each item's size is asked once.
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
    template <class Cell> void registerClass(const QString& identifier)
    {
        registerCell(identifier, [identifier]() { return new Cell(identifier); });
    }
    CollectionViewCell* dequeueReusableCell(const QString& identifier);
    // Section headers come from a pool of their own.
    void registerHeader(const QString& identifier, ReusePool::Factory factory);
    ReusableView* dequeueReusableHeader(const QString& identifier);
    ReusableView* headerView(int section) const;

    // Everything is asked again.
    void reloadData();
    // Only what changed is asked: the data source already holds the change. Items in view
    // keep their cells unless they were reloaded.
    void insertSections(int at, int count);
    void deleteSections(int at, int count);
    void reloadSections(int at, int count);
    void insertItems(int section, int at, int count);
    void deleteItems(int section, int at, int count);
    void reloadItems(int section, int at, int count);
    CollectionViewCell* cellForItem(const IndexPath& path) const;
    QList<CollectionViewCell*> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleItems() const;
    IndexPath indexPathForItemAt(QPointF contentPoint) const;
    void scrollToItem(const IndexPath& path, bool animated);
    void tapItem(const IndexPath& path);

    // For layouts: the data source's answers, each asked once and kept until it changes.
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
    ItemSizeCache::Count itemCount();
    ItemSizeCache::Ask itemSize();
    // After `removed` sections at `at` gave way to `inserted` ones: the layout follows, cells
    // in view move or go.
    void afterChange(int at, int removed, int inserted, const IndexPathMoves::Move& moved);
    void afterItemsChange(int section, int from, const IndexPathMoves::Move& moved);
    void placeHeaders(const QRectF& visible);
    void setLayoutContentSize();
    void place(QWidget* view, const QRectF& contentFrame);

    std::unique_ptr<CollectionViewLayout> layout_;
    CollectionViewDataSource* source_ = nullptr;
    ReusePool pool_;
    ItemSizeCache sizes_;
    ReusePool headerPool_;
    // The content size the layout gave last.
    QSizeF layoutSize_;
};
