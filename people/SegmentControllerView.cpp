/*
 * Draws a row of equal segments and turns a mouse release into a selection. The items are the
 * state and the cells are just widgets showing them, matched by index. Changes to items, counts,
 * size or selection all end in reload, which lays out and fills the cells again; itemRect serves
 * both drawing and hit testing, so the two cannot disagree.
 */
#include "people/SegmentControllerView.h"

#include "core/ui/Look.h"

#include <QLabel>
#include <QMouseEvent>

SegmentControllerView::SegmentControllerView(QWidget* parent) : QWidget(parent)
{
    setObjectName("segmentView");
    Look::setFill(this, Look::pageGrey);
}

QString SegmentControllerView::countText(const QString& count)
{
    // Text that is not a number converts to 0 and is returned as it stands. "99999" stays
    // unchanged, while "123456" becomes "12.3万".
    const qint64 value = count.toLongLong();
    if (value < 100000)
        return count.isEmpty() ? QStringLiteral("0") : count;
    return QString::asprintf("%.1f", double(value) / 10000) + QStringLiteral("万");
}

void SegmentControllerView::setItems(const QList<SegmentModel>& items)
{
    items_ = items;
    // Existing cells are reused and just the difference is created or deleted. Deleting a box also
    // deletes its labels and line, which are its children.
    while (cells_.size() < items_.size())
        cells_.append(makeCell());
    while (cells_.size() > items_.size())
        delete cells_.takeLast().box;
    reload();
}

void SegmentControllerView::setCount(int index, const QString& count)
{
    if (index < 0 || index >= items_.size())
        return;
    items_[index].numberOfcontent = count;
    reload();
}

SegmentControllerView::Cell SegmentControllerView::makeCell()
{
    auto* box = new QWidget(this);
    box->setObjectName("SegmentCell");
    Look::setFill(box, Qt::white);
    Cell cell{box, Look::label(box, "SegmentLabel", QRectF(), Look::slate, 13, Qt::AlignCenter),
              Look::label(box, "videoNumberLabel", QRectF(), Look::darkGrey, 16, Qt::AlignCenter), new QWidget(box)};
    cell.line->setObjectName("segmentLineView");
    Look::setFill(cell.line, Look::blue);
    // Lets clicks pass through to the strip, which handles them for all cells.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A child added to a parent that is already visible stays hidden until shown.
    box->show();
    return cell;
}

QRect SegmentControllerView::itemRect(int index) const
{
    // Each item takes width ÷ n; the edges are rounded so the strip is filled with no gap.
    const int n = qMax(1, int(items_.size()));
    // Neighbours compute their shared edge from the same formula. A width of 100 with three items
    // gives edges 0, 33, 67 and 100, so the widths are 33, 34 and 33.
    const int left = int(std::lround(double(width()) * index / n));
    const int right = int(std::lround(double(width()) * (index + 1) / n));
    return QRect(left, 0, right - left, height);
}

void SegmentControllerView::reload()
{
    for (int i = 0; i < items_.size(); ++i) {
        const Cell& cell = cells_.at(i);
        const QRect frame = itemRect(i);
        cell.box->setGeometry(frame);
        cell.count->setGeometry(0, 8, frame.width(), 20);
        cell.title->setGeometry(0, 29, frame.width(), 18);
        // The underline covers the middle half: in a cell 100 wide it starts at 25 and is 50 wide.
        cell.line->setGeometry(frame.width() / 4, height - 2, frame.width() / 2, 2);
        cell.title->setText(items_.at(i).typeContentStr);
        cell.count->setText(countText(items_.at(i).numberOfcontent));
        cell.line->setVisible(items_.at(i).selected);
    }
}

void SegmentControllerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    reload();
}

void SegmentControllerView::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press makes Qt deliver the matching release to this widget.
    event->accept();
}

void SegmentControllerView::mouseReleaseEvent(QMouseEvent* event)
{
    for (int i = 0; i < items_.size(); ++i) {
        if (!itemRect(i).contains(event->position().toPoint()))
            continue;
        // Clearing all marks first leaves exactly one item selected. The release position decides
        // which; a release outside the strip changes nothing.
        for (SegmentModel& item : items_)
            item.selected = false;
        items_[i].selected = true;
        reload();
        Q_EMIT itemSelected(items_.at(i));
        return;
    }
}
