#pragma once

#include <QObject>
#include <QPointF>
#include <functional>

class TableView;

// A leftward swipe across a row of the table: hands the row to `swiped` (which shows that row's
// delete button). Watches the table's touches without taking them, so taps and scrolling work
// as before.
class SwipeToDelete : public QObject {
    Q_OBJECT
public:
    static constexpr qreal minimumSwipe = 40;

    SwipeToDelete(TableView* table, std::function<void(int row)> swiped);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TableView* table_;
    std::function<void(int row)> swiped_;
    QPointF pressed_;
};
