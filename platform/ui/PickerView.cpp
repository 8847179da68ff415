/*
 * Shows columns of rows supplied by a delegate, which is asked afresh for counts, widths and row
 * heights instead of having them cached. A column keeps its selected row, the views in sight by
 * row number, and a pool of hidden views for reuse; layoutComponent() brings these in line after a
 * selection, reload or resize. Wheel, drag and click all end in rollToRow(), the one path that
 * reports a choice to the delegate. Columns come into being in reloadAllComponents(), so after the
 * delegate's component count changes it has to run before the other calls can reach a new column.
 */
#include "platform/ui/PickerView.h"

#include "platform/ui/TouchRouter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace {
constexpr int componentSpacing = 5;
}

PickerView::PickerView(QWidget* parent) : QWidget(parent)
{
    TouchRouter::keepDrags(this);
}

void PickerView::setDelegate(PickerViewDelegate* delegate)
{
    delegate_ = delegate;
    reloadAllComponents();
}

int PickerView::numberOfComponents() const
{
    return delegate_ ? delegate_->numberOfComponentsInPickerView(const_cast<PickerView*>(this)) : 0;
}

int PickerView::numberOfRowsInComponent(int component) const
{
    return delegate_ ? delegate_->numberOfRowsInComponent(const_cast<PickerView*>(this), component) : 0;
}

int PickerView::clampRow(int row, int component) const
{
    // With 10 rows, row 12 becomes 9 and row -3 becomes 0. An empty component is answered apart,
    // since std::clamp must not get an upper bound of -1 below its lower bound of 0.
    const int rows = numberOfRowsInComponent(component);
    return rows == 0 ? -1 : std::clamp(row, 0, rows - 1);
}

int PickerView::selectedRowInComponent(int component) const
{
    if (component < 0 || component >= columns_.size())
        return -1;
    // Clamped again on reading, because the delegate may have fewer rows now than when the
    // selection was stored.
    return clampRow(columns_[component].selected, component);
}

void PickerView::selectRow(int row, int component, bool animated)
{
    Q_UNUSED(animated);
    if (component < 0 || component >= columns_.size())
        return;
    // An empty component stores 0, not -1, so it starts on its first row once rows arrive.
    columns_[component].selected = std::max(0, clampRow(row, component));
    layoutComponent(component);
}

void PickerView::reloadComponent(int component)
{
    if (component < 0 || component >= columns_.size())
        return;
    Column& column = columns_[component];
    // Every shown view goes back to the pool: its row may show something else now.
    for (const auto& view : std::as_const(column.shown))
        if (view) {
            view->hide();
            column.pool.append(view);
        }
    column.shown.clear();
    column.selected = std::max(0, clampRow(column.selected, component));
    layoutComponent(component);
}

void PickerView::reloadAllComponents()
{
    const int count = numberOfComponents();
    // Removed columns take their views along, shown and pooled alike. A view already deleted
    // elsewhere reads as null through its QPointer, and deleting null does nothing.
    while (columns_.size() > count) {
        for (const auto& view : std::as_const(columns_.last().shown))
            delete view.data();
        for (const auto& view : std::as_const(columns_.last().pool))
            delete view.data();
        columns_.removeLast();
    }
    while (columns_.size() < count)
        columns_.append(Column());
    for (int c = 0; c < count; ++c)
        reloadComponent(c);
    update();
}

QRect PickerView::componentRect(int component) const
{
    if (!delegate_ || component < 0 || component >= columns_.size())
        return {};
    auto* self = const_cast<PickerView*>(this);
    // The columns and the gaps between them are centred as one block: two columns of 100 in a
    // width of 305 make 205, so they start at 50 and 155.
    int total = 0;
    for (int c = 0; c < columns_.size(); ++c)
        total += delegate_->widthForComponent(self, c) + (c > 0 ? componentSpacing : 0);
    int x = (width() - total) / 2;
    for (int c = 0; c < component; ++c)
        x += delegate_->widthForComponent(self, c) + componentSpacing;
    return QRect(x, 0, delegate_->widthForComponent(self, component), height());
}

void PickerView::layoutComponent(int component)
{
    if (!delegate_)
        return;
    Column& column = columns_[component];
    const int rows = numberOfRowsInComponent(component);
    // At least 1, as the height is a divisor below.
    const int rowHeight = std::max(1, delegate_->rowHeightForComponent(this, component));
    const QRect area = componentRect(component);
    const int centreTop = (height() - rowHeight) / 2;
    // Rows to lay out on each side of the selected one, with one to spare: for a height of 216 and
    // rows of 44, 108 / 44 rounds up to 3, and reach is 4.
    const int reach = int(std::ceil(double(height()) / 2 / rowHeight)) + 1;
    const int selected = clampRow(column.selected, component);

    // Views of rows now out of reach, or past the end of the data, go to the pool before any row
    // is requested, so the loop below can hand them out again.
    QHash<int, QPointer<QWidget>> keep;
    for (auto it = column.shown.begin(); it != column.shown.end(); ++it) {
        if (!it.value())
            continue;
        if (rows > 0 && std::abs(it.key() - selected) <= reach && it.key() < rows)
            keep.insert(it.key(), it.value());
        else {
            it.value()->hide();
            column.pool.append(it.value());
        }
    }
    column.shown = keep;
    for (int row = selected - reach; rows > 0 && row <= selected + reach; ++row) {
        if (row < 0 || row >= rows)
            continue;
        QWidget* candidate = column.shown.value(row);
        if (!candidate && !column.pool.isEmpty())
            candidate = column.pool.takeLast();
        // A row already in sight is requested again too, with its present view as the candidate,
        // so the delegate can refresh it in place.
        QWidget* given = delegate_->viewForRow(this, row, component, candidate);
        if (candidate && given != candidate) {
            candidate->hide();
            column.pool.append(candidate);
        }
        if (!given)
            continue;
        given->setParent(this);
        // Clicks and drags on a row must land on the picker, which works out the row from the
        // position.
        given->setAttribute(Qt::WA_TransparentForMouseEvents);
        given->setGeometry(area.x(), centreTop + (row - selected) * rowHeight, area.width(), rowHeight);
        given->show();
        column.shown.insert(row, given);
    }
    update();
}

QWidget* PickerView::viewForRow(int row, int component) const
{
    if (component < 0 || component >= columns_.size())
        return nullptr;
    return columns_[component].shown.value(row);
}

void PickerView::rollToRow(int row, int component)
{
    const int target = clampRow(row, component);
    if (target < 0)
        return;
    // The row is stored before the delegate is told, so a delegate that reads the selection back
    // gets the new one. It is told even if the row is the same as before.
    selectRow(target, component, true);
    if (delegate_)
        delegate_->didSelectRow(this, target, component);
}

int PickerView::componentAt(QPoint point) const
{
    for (int c = 0; c < columns_.size(); ++c)
        if (componentRect(c).contains(point))
            return c;
    return -1;
}

int PickerView::rowAt(int component, int y) const
{
    const int rowHeight = std::max(1, delegate_->rowHeightForComponent(const_cast<PickerView*>(this), component));
    const int centreTop = (height() - rowHeight) / 2;
    // Rounded down, not towards zero: with rows of 44, a point 10 above the middle band must give
    // -1, where integer division would give 0. The result may lie outside the data; rollToRow()
    // clamps it.
    const int offset = int(std::floor(double(y - centreTop) / rowHeight));
    return selectedRowInComponent(component) + offset;
}

void PickerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (int c = 0; c < columns_.size(); ++c)
        layoutComponent(c);
}

void PickerView::paintEvent(QPaintEvent*)
{
    if (!delegate_ || columns_.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(QColor(0xd8, 0xd8, 0xd8));
    // Both lines run across the whole picker, so the first component's row height sets the band
    // for all columns.
    const int rowHeight = delegate_->rowHeightForComponent(this, 0);
    const int top = (height() - rowHeight) / 2;
    painter.drawLine(0, top, width(), top);
    painter.drawLine(0, top + rowHeight, width(), top + rowHeight);
}

void PickerView::wheelEvent(QWheelEvent* event)
{
    const int component = componentAt(event->position().toPoint());
    // A usual wheel notch is 120 units, positive when turned away from the user, so the steps are
    // subtracted: a delta of 240 goes from row 5 to row 3.
    const int steps = event->angleDelta().y() / 120;
    if (component < 0 || steps == 0 || selectedRowInComponent(component) < 0)
        return;
    rollToRow(selectedRowInComponent(component) - steps, component);
    event->accept();
}

void PickerView::mousePressEvent(QMouseEvent* event)
{
    dragComponent_ = componentAt(event->position().toPoint());
    dragStartY_ = event->position().toPoint().y();
    // Moves are measured from this row, not from the last one reached, so rounding does not add up
    // during a drag. Outside the columns it is -1, and the move and release handlers do nothing.
    dragStartRow_ = selectedRowInComponent(dragComponent_);
    dragged_ = false;
    event->accept();
}

void PickerView::mouseMoveEvent(QMouseEvent* event)
{
    if (dragComponent_ < 0 || dragStartRow_ < 0)
        return;
    const int rowHeight = std::max(1, delegate_->rowHeightForComponent(this, dragComponent_));
    const int moved = dragStartY_ - event->position().toPoint().y();
    // Less than a third of a row still counts as a click: with rows of 44, up to 13 points. Once
    // passed, the drag stays a drag even if the pointer returns. Moving up by 70 then gives 70 /
    // 44, rounded to 2 rows further on.
    if (std::abs(moved) < rowHeight / 3 && !dragged_)
        return;
    dragged_ = true;
    selectRow(dragStartRow_ + int(std::lround(double(moved) / rowHeight)), dragComponent_, false);
}

void PickerView::mouseReleaseEvent(QMouseEvent* event)
{
    const int component = dragComponent_;
    dragComponent_ = -1;
    if (component < 0 || dragStartRow_ < 0)
        return;
    // A drag has already set the row silently through selectRow(), so the delegate hears of it
    // just once, here.
    if (dragged_)
        rollToRow(selectedRowInComponent(component), component);
    else
        rollToRow(rowAt(component, event->position().toPoint().y()), component);
}
