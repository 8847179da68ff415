#pragma once

#include "platform/ui/TableViewDataSource.h"

#include <QObject>
#include <QPointer>

class QLabel;
class VideoDetailInfoActions;
class VideoDetailTableViewCell;
class VideoDetailViewController;

// The detail screen's two sections: the info row, and the comments under their header (whose
// arrow opens the comment type chooser). A comment row tapped is replied to; only the viewer's
// own comments can be deleted.
class VideoDetailTableSource : public QObject, public TableViewDataSource {
    Q_OBJECT
public:
    VideoDetailTableSource(VideoDetailViewController* screen, VideoDetailInfoActions* actions);

    // Registers the rows and becomes the table's source.
    void attach(TableView* table);
    VideoDetailTableViewCell* infoCell() const;
    // The comments header while the list shows it.
    QWidget* commentHeader() const { return commentHeader_; }
    QLabel* commentNumberLabel() const { return commentNumberLabel_; }

    bool canEditRow(const IndexPath& path) const;
    // The confirmed "删除" of a row: it leaves the list at once and the server is told.
    void commitDeleteRow(const IndexPath& path);

    int numberOfSections(TableView& table) override;
    int numberOfRows(TableView& table, int section) override;
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override;
    qreal heightForRow(TableView& table, const IndexPath& path) override;
    qreal heightForHeader(TableView& table, int section) override;
    qreal heightForFooter(TableView& table, int section) override;
    QWidget* viewForHeader(TableView& table, int section) override;
    void didSelectRow(TableView& table, const IndexPath& path) override;
    bool canDeleteRow(TableView& table, const IndexPath& path) override;
    void commitDeleteRow(TableView& table, const IndexPath& path) override;

private:
    VideoDetailViewController* screen_;
    VideoDetailInfoActions* actions_;
    TableView* table_ = nullptr;
    QPointer<QLabel> commentNumberLabel_;
    QPointer<QWidget> commentHeader_;
};
