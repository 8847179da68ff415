#pragma once

#include "core/ui/BaseViewController.h"
#include "people/ThinSectionsDataSource.h"

#include <QStringList>

// "消息": one row per kind of notice the user reads (system, new fans, comments, @-mentions,
// likes, invitations) with its unread count; a row opens that kind's list. The counts are
// those given until a new notice arrives, when they are counted again.
class MessageCentreViewController : public BaseViewController, public ThinSectionsDataSource {
    Q_OBJECT
public:
    static constexpr qreal rowHeight = 45;

    MessageCentreViewController();

    // The six counts in row order, as the opener counted them.
    void setPushNumberArray(const QStringList& counts);
    QStringList pushNumberArray() const { return counts_; }
    TableView* messageTable() const { return table_; }

    int numberOfRows(TableView& table, int section) override;
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override;
    void didSelectRow(TableView& table, const IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void recount();

    QStringList counts_;
    TableView* table_ = nullptr;
};
