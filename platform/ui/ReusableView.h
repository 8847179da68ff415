#pragma once

#include "platform/ui/IndexPath.h"

#include <QWidget>

// A row or item widget that a list recycles: when it scrolls out of view it waits in the pool
// under its reuse identifier, and comes back for another index path after prepareForReuse().
class ReusableView : public QWidget {
    Q_OBJECT
public:
    explicit ReusableView(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);

    QString reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(const QString& identifier) { reuseIdentifier_ = identifier; }
    IndexPath indexPath() const { return indexPath_; }
    void setIndexPath(const IndexPath& path) { indexPath_ = path; }

    // Called before the view is handed out again; reset what the last row left behind.
    virtual void prepareForReuse() {}

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);

private:
    QString reuseIdentifier_;
    IndexPath indexPath_{-1, -1};
    bool selected_ = false;
};
