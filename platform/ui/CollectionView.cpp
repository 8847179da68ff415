/*
 * Shows a scrolling collection with views only for the items and headers its layout reports in the
 * visible rectangle. The source supplies counts, sizes and views; sizes_ holds the counts and
 * sizes, and layout_ gives the frames. An edit changes sizes_ first, then remaps the pooled cells
 * to their new paths, then tells the layout, and last takes over its content size. layoutContent()
 * matches the pooled views to the scroll position and places them.
 */
#include "platform/ui/CollectionView.h"

#include <cmath>

CollectionView::CollectionView(CollectionViewLayout* layout, QWidget* parent)
    : ScrollView(parent), layout_(layout), pool_(this), headerPool_(this)
{
    setObjectName("collectionView");
}

CollectionView::~CollectionView() = default;

void CollectionView::setLayout(CollectionViewLayout* layout)
{
    // The view owns its layout, so the previous one is destroyed here. The new one has prepared
    // nothing yet, hence the full reload.
    layout_.reset(layout);
    reloadData();
}

void CollectionView::registerCell(const QString& identifier, ReusePool::Factory factory)
{
    pool_.registerFactory(identifier, std::move(factory));
}

CollectionViewCell* CollectionView::dequeueReusableCell(const QString& identifier)
{
    // The cast is unchecked: a factory given to registerCell() must make CollectionViewCell
    // objects.
    return static_cast<CollectionViewCell*>(pool_.dequeue(identifier));
}

void CollectionView::registerHeader(const QString& identifier, ReusePool::Factory factory)
{
    headerPool_.registerFactory(identifier, std::move(factory));
}

ReusableView* CollectionView::dequeueReusableHeader(const QString& identifier)
{
    return headerPool_.dequeue(identifier);
}

ReusableView* CollectionView::headerView(int section) const
{
    // Headers are keyed by their section with row 0, as in placeHeaders().
    return headerPool_.visibleView({section, 0});
}

int CollectionView::numberOfSectionsInSource()
{
    return sizes_.sections();
}

int CollectionView::numberOfItemsInSource(int section)
{
    // An unknown section counts as empty, which deleteItems() and reloadItems() rely on for their
    // range checks.
    return section >= 0 && section < sizes_.sections() ? sizes_.items(section) : 0;
}

QSizeF CollectionView::sizeForItemInSource(const IndexPath& path, QSizeF fallback)
{
    if (path.row < 0 || path.row >= numberOfItemsInSource(path.section))
        return fallback;
    const QSizeF size = sizes_.size(path);
    // An invalid size, such as the one itemSize() gives without a source, means the layout's
    // fallback applies.
    return size.isValid() ? size : fallback;
}

ItemSizeCache::Count CollectionView::itemCount()
{
    // source_ is looked up when the callback runs, not when it is made.
    return [this](int section) { return source_ ? source_->numberOfItems(*this, section) : 0; };
}

ItemSizeCache::Ask CollectionView::itemSize()
{
    return [this](const IndexPath& path) { return source_ ? source_->sizeForItem(*this, path) : QSizeF(); };
}

qreal CollectionView::heightForHeaderInSource(int section)
{
    // Header heights are asked of the source on each call, and a negative one counts as 0.
    return source_ ? qMax<qreal>(0, source_->heightForHeader(*this, section)) : 0;
}

void CollectionView::reloadData()
{
    // Cells go back to the pool first, so none stays under a path of the old data.
    pool_.recycleAll();
    sizes_.reset(source_ ? qMax(0, source_->numberOfSections(*this)) : 0, itemCount(), itemSize());
    headerPool_.recycleAll();
    if (layout_)
        layout_->prepare(*this);
    setLayoutContentSize();
}

void CollectionView::afterChange(int at, int removed, int inserted, const IndexPathMoves::Move& moved)
{
    // Cells take their new paths before the layout is told, so that both use the same numbering by
    // the next layoutContent().
    pool_.remap(moved);
    if (layout_)
        layout_->sectionsReplaced(*this, at, removed, inserted);
    setLayoutContentSize();
}

void CollectionView::afterItemsChange(int section, int from, const IndexPathMoves::Move& moved)
{
    pool_.remap(moved);
    if (layout_)
        layout_->itemsChanged(*this, section, from);
    setLayoutContentSize();
}

void CollectionView::insertSections(int at, int count)
{
    // `at` may equal the number of sections, which appends; deleting and reloading need an
    // existing section.
    if (at < 0 || at > sizes_.sections() || count <= 0)
        return;
    sizes_.insertSections(at, count, itemCount(), itemSize());
    afterChange(at, 0, count, IndexPathMoves::sectionsInserted(at, count));
}

void CollectionView::deleteSections(int at, int count)
{
    if (at < 0 || at >= sizes_.sections() || count <= 0)
        return;
    // With 5 sections, deleting 4 from index 3 removes 2.
    count = qMin(count, sizes_.sections() - at);
    sizes_.removeSections(at, count);
    afterChange(at, count, 0, IndexPathMoves::sectionsDeleted(at, count));
}

void CollectionView::reloadSections(int at, int count)
{
    if (at < 0 || at >= sizes_.sections() || count <= 0)
        return;
    count = qMin(count, sizes_.sections() - at);
    // Removing and inserting the same range drops the old counts and sizes and passes the
    // callbacks for new ones. Later sections keep their numbers.
    sizes_.removeSections(at, count);
    sizes_.insertSections(at, count, itemCount(), itemSize());
    afterChange(at, count, count, IndexPathMoves::sectionsReloaded(at, count));
}

void CollectionView::insertItems(int section, int at, int count)
{
    // The section is checked before sizes_.items(section) is called with it.
    if (section < 0 || section >= sizes_.sections() || at < 0 || at > sizes_.items(section) || count <= 0)
        return;
    sizes_.insertItems(section, at, count, itemSize());
    afterItemsChange(section, at, IndexPathMoves::rowsInserted(section, at, count));
}

void CollectionView::deleteItems(int section, int at, int count)
{
    // A bad section has 0 items, so any `at` from 0 up is refused here and items(section) below
    // gets a valid section.
    if (at < 0 || at >= numberOfItemsInSource(section) || count <= 0)
        return;
    count = qMin(count, sizes_.items(section) - at);
    sizes_.removeItems(section, at, count);
    afterItemsChange(section, at, IndexPathMoves::rowsDeleted(section, at, count));
}

void CollectionView::reloadItems(int section, int at, int count)
{
    if (at < 0 || at >= numberOfItemsInSource(section) || count <= 0)
        return;
    count = qMin(count, sizes_.items(section) - at);
    const IndexPathMoves::Move moved = IndexPathMoves::rowsReloaded(section, at, count);
    if (!sizes_.reloadItems(section, at, count, itemSize())) {
        // Nothing moves: only the cells are asked again.
        pool_.remap(moved);
        return layoutContent();
    }
    afterItemsChange(section, at, moved);
}

void CollectionView::setLayoutContentSize()
{
    // Remembered so that layoutContent() can tell a change by the layout from a content size set
    // elsewhere.
    layoutSize_ = layout_ ? layout_->contentSize() : QSizeF();
    setContentSize(layoutSize_);
}

void CollectionView::layoutContent()
{
    if (!layout_)
        return;
    // The visible rectangle in content coordinates, which the layout's frames use too.
    const QRectF visible(contentOffset(), QSizeF(size()));
    const auto& shown = pool_.update(layout_->itemsInRect(visible), [this](const IndexPath& path) -> ReusableView* {
        return source_ ? source_->cellForItem(*this, path) : nullptr;
    });
    for (auto it = shown.begin(); it != shown.end(); ++it)
        place(it.value(), layout_->frameForItem(it.key()));
    placeHeaders(visible);
    // A layout that lays out as it is looked at knows its true size once it has placed the end;
    // a size set from outside since stays until the layout's own changes.
    if (layout_->contentSize() != layoutSize_)
        setLayoutContentSize();
}

void CollectionView::placeHeaders(const QRectF& visible)
{
    QList<IndexPath> needed;
    for (int section : layout_->headersInRect(visible))
        needed.append({section, 0});
    const auto& shown = headerPool_.update(needed, [this](const IndexPath& path) -> ReusableView* {
        return source_ ? source_->viewForHeader(*this, path.section) : nullptr;
    });
    for (auto it = shown.begin(); it != shown.end(); ++it)
        place(it.value(), layout_->frameForHeader(it.key().section));
}

void CollectionView::place(QWidget* view, const QRectF& contentFrame)
{
    // From content to widget coordinates: a frame at y 500 with the offset at 480 lands at 20.
    const QRectF frame = contentFrame.translated(-contentOffset());
    // floor() rounds the same way on both sides of zero: -0.5 becomes -1, where a plain cast would
    // give 0 and shift views that are partly scrolled out.
    view->setGeometry(int(std::floor(frame.x())), int(std::floor(frame.y())), int(std::round(frame.width())),
                      int(std::round(frame.height())));
    view->show();
}

CollectionViewCell* CollectionView::cellForItem(const IndexPath& path) const
{
    return static_cast<CollectionViewCell*>(pool_.visibleView(path));
}

QList<CollectionViewCell*> CollectionView::visibleCells() const
{
    QList<CollectionViewCell*> cells;
    for (ReusableView* view : pool_.visible())
        cells.append(static_cast<CollectionViewCell*>(view));
    return cells;
}

QList<IndexPath> CollectionView::indexPathsForVisibleItems() const
{
    return pool_.visible().keys();
}

IndexPath CollectionView::indexPathForItemAt(QPointF contentPoint) const
{
    if (!layout_)
        return {-1, -1};
    // The layout is asked for a small rectangle around the point, which may touch a neighbour too,
    // so each candidate's frame is then tested against the point itself.
    for (const IndexPath& path : layout_->itemsInRect(QRectF(contentPoint, QSizeF(1, 1))))
        if (layout_->frameForItem(path).contains(contentPoint))
            return path;
    return {-1, -1};
}

void CollectionView::scrollToItem(const IndexPath& path, bool animated)
{
    const QRectF frame = layout_ ? layout_->frameForItem(path) : QRectF();
    // Without a layout the frame is null and there is nowhere to scroll.
    if (frame.isNull())
        return;
    qreal y = contentOffset().y();
    // Scrolls no further than needed, and not at all for an item in full view. With height 600 and
    // offset 100, a frame from 650 to 750 ends below 700, so y becomes 150. The result is kept
    // within the scroll limits.
    if (frame.top() < y)
        y = frame.top();
    else if (frame.bottom() > y + height())
        y = frame.bottom() - height();
    setContentOffset(QPointF(contentOffset().x(), qBound(minimumOffset().y(), y, maximumOffset().y())), animated);
}

void CollectionView::tapItem(const IndexPath& path)
{
    // A tap that hits no item arrives from tapAt() as {-1, -1}.
    if (!path.isValid())
        return;
    // Listeners of the signal hear of the tap before the source does.
    Q_EMIT itemSelected(path);
    if (source_)
        source_->didSelectItem(*this, path);
}

void CollectionView::tapAt(QPoint point)
{
    // The point is relative to the widget, so the offset is added to get content coordinates.
    tapItem(indexPathForItemAt(QPointF(point) + contentOffset()));
}
