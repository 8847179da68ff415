/*
 * Moves row widgets between visible_, keyed by index path, and idle_, keyed by reuse identifier.
 * update() recycles the views that are no longer needed before it asks `make` for missing ones, so
 * a `make` that calls dequeue() can get a view freed in the same pass. Recycled views are hidden,
 * not deleted.
 */
#include "platform/ui/ReusePool.h"

#include <QSet>

ReusableView* ReusePool::dequeue(const QString& identifier)
{
    QList<ReusableView*>& idle = idle_[identifier];
    if (!idle.isEmpty()) {
        ReusableView* view = idle.takeLast();
        view->setSelected(false);
        view->prepareForReuse();
        return view;
    }
    const auto factory = factories_.constFind(identifier);
    if (factory == factories_.constEnd())
        return nullptr;
    ReusableView* view = (*factory)();
    // The view must carry the key it was asked for, as recycle() files it under that key.
    view->setReuseIdentifier(identifier);
    return view;
}

void ReusePool::recycle(ReusableView* view)
{
    view->hide();
    idle_[view->reuseIdentifier()].append(view);
}

const QMap<IndexPath, ReusableView*>& ReusePool::update(const QList<IndexPath>& needed,
                                                        const std::function<ReusableView*(const IndexPath&)>& make)
{
    // With rows 0 to 5 visible and 2 to 7 needed, 0 and 1 are recycled, 6 and 7 are made, and the
    // rest keep their widgets.
    const QSet<IndexPath> wanted(needed.begin(), needed.end());
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (!wanted.contains(it.key())) {
            recycle(it.value());
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    for (const IndexPath& path : needed) {
        if (visible_.contains(path))
            continue;
        ReusableView* view = make(path);
        // A path without a view stays out of visible_, so the next update() asks for it again.
        if (!view)
            continue;
        view->setParent(host_);
        view->setIndexPath(path);
        visible_.insert(path, view);
    }
    return visible_;
}

void ReusePool::recycleAll()
{
    for (ReusableView* view : std::as_const(visible_))
        recycle(view);
    visible_.clear();
}

void ReusePool::remap(const IndexPathMoves::Move& moved)
{
    // Built apart because new paths can equal old ones: moving row 1 to 2 in place would overwrite
    // row 2's view before it moved.
    QMap<IndexPath, ReusableView*> kept;
    for (auto it = visible_.begin(); it != visible_.end(); ++it) {
        const auto path = moved(it.key());
        if (!path) {
            recycle(it.value());
            continue;
        }
        it.value()->setIndexPath(*path);
        kept.insert(*path, it.value());
    }
    visible_ = std::move(kept);
}

int ReusePool::pooledCount() const
{
    int count = 0;
    for (const auto& idle : idle_)
        count += int(idle.size());
    return count;
}
