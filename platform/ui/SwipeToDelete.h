#pragma once

#include <QObject>
#include <QPointF>

class TableView;

// A leftward swipe across a row of the table shows that row's delete button. Watches the table's
// touches without taking them, so taps and scrolling work as before.
class SwipeToDelete : public QObject {
    Q_OBJECT
public:
    static constexpr qreal minimumSwipe = 40;

    explicit SwipeToDelete(TableView* table);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TableView* table_;
    QPointF pressed_;
};
