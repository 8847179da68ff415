#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/IndexPathMoves.h"
#include "platform/ui/ReusableView.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <functional>

// The visible row widgets of a list and the pool of idle ones, by reuse identifier. Only
// what is on screen (plus what waits in the pool) exists, whatever the number of rows.
class ReusePool {
public:
    using Factory = std::function<ReusableView*()>;

    explicit ReusePool(QWidget* host) : host_(host) {}

    void registerFactory(const QString& identifier, Factory factory)
    {
        factories_.insert(identifier, std::move(factory));
    }
    bool isRegistered(const QString& identifier) const { return factories_.contains(identifier); }
    // An idle view for the identifier (prepared for reuse), or a new one from its factory;
    // nullptr when neither exists.
    ReusableView* dequeue(const QString& identifier);

    // What the layout needs now: views for paths no longer needed go to the pool; `make` is
    // asked for each newly needed path. Returns the views in use.
    const QMap<IndexPath, ReusableView*>& update(const QList<IndexPath>& needed,
                                                 const std::function<ReusableView*(const IndexPath&)>& make);
    // Everything in use goes back to the pool.
    void recycleAll();
    // After rows came or went: each view in use moves to the path `moved` gives, or goes back
    // to the pool when it gives none.
    void remap(const IndexPathMoves::Move& moved);

    ReusableView* visibleView(const IndexPath& path) const { return visible_.value(path); }
    const QMap<IndexPath, ReusableView*>& visible() const { return visible_; }
    int pooledCount() const;

private:
    void recycle(ReusableView* view);

    QWidget* host_;
    QHash<QString, Factory> factories_;
    QHash<QString, QList<ReusableView*>> idle_;
    QMap<IndexPath, ReusableView*> visible_;
};
