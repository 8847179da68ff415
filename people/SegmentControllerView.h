#pragma once

#include "people/SegmentModel.h"

#include <QList>
#include <QWidget>

class QLabel;

// The one-row strip along the bottom of a person page's header: one item per segment with its
// title and count, the chosen one underlined. The items share the width exactly. A tap marks the
// item chosen (also when it was already) and tells the page.
class SegmentControllerView : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 56;

    explicit SegmentControllerView(QWidget* parent = nullptr);

    // Shows exactly these items.
    void setItems(const QList<SegmentModel>& items);
    const QList<SegmentModel>& items() const { return items_; }
    // Rewrites one item's count and redraws.
    void setCount(int index, const QString& count);
    // The frame of item `index` in the strip.
    QRect itemRect(int index) const;

    // Counts as the strip writes them: as they stand below 100000, else "12.3万".
    static QString countText(const QString& count);

Q_SIGNALS:
    // The item the user tapped, after it was marked chosen.
    void itemSelected(const SegmentModel& item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Cell {
        QWidget* box;
        QLabel* title;
        QLabel* count;
        QWidget* line;
    };
    void reload();
    Cell makeCell();

    QList<SegmentModel> items_;
    QList<Cell> cells_;
};
