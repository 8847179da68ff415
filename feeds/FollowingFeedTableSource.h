#pragma once

#include "platform/ui/TableViewDataSource.h"

#include <QObject>

class FollowingFeedActions;
class FollowingFeedViewController;
class VideoListModel;

// The following feed's rows: one item per section, a video row or a question row, each as high
// as its text. The rows' taps go to the feed's actions; a tap on a question row pays or opens it.
class FollowingFeedTableSource : public QObject, public TableViewDataSource {
    Q_OBJECT
public:
    FollowingFeedTableSource(FollowingFeedViewController* screen, FollowingFeedActions* actions);

    // The item's text height, kept on the item so its row is measured once.
    static void measureItem(VideoListModel& item);

    // Registers the rows and becomes the table's source.
    void attach(TableView* table);

    int numberOfSections(TableView& table) override;
    int numberOfRows(TableView& table, int section) override;
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override;
    qreal heightForRow(TableView& table, const IndexPath& path) override;
    qreal heightForHeader(TableView& table, int section) override;
    qreal heightForFooter(TableView& table, int section) override;
    void didSelectRow(TableView& table, const IndexPath& path) override;

private:
    FollowingFeedViewController* screen_;
    FollowingFeedActions* actions_;
};
