#include "platform/ui/TableView.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

TableView::TableView(Style style, QWidget* parent) : ScrollView(parent), style_(style), pool_(this)
{
    setObjectName("tableView");
    setBackgroundColor(style == Style::Grouped ? QColor(QStringLiteral("#efeff4")) : QColor(Qt::white));
}

TableView::~TableView() = default;

void TableView::registerCell(const QString& identifier, ReusePool::Factory factory)
{
    pool_.registerFactory(identifier, std::move(factory));
}

TableViewCell* TableView::dequeueReusableCell(const QString& identifier)
{
    return static_cast<TableViewCell*>(pool_.dequeue(identifier));
}

void TableView::setSeparatorColor(const QColor& color)
{
    separatorColor_ = color;
    update();
}

void TableView::setSeparatorInset(int left)
{
    separatorInset_ = left;
    update();
}

void TableView::setSeparatorHidden(bool hidden)
{
    separatorHidden_ = hidden;
    layoutContent();
}

void TableView::setBackgroundColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

void TableView::replaceSupplementary(QPointer<QWidget>& slot, QWidget* view)
{
    delete slot.data();
    slot = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    reloadData();
}

void TableView::setTableHeaderView(QWidget* view)
{
    replaceSupplementary(tableHeader_, view);
}

void TableView::setTableFooterView(QWidget* view)
{
    replaceSupplementary(tableFooter_, view);
}

int TableView::numberOfRows(int section) const
{
    return section >= 0 && section < int(sections_.size()) ? sections_[section].rows() : 0;
}

void TableView::computeSections()
{
    sections_.clear();
    if (!source_)
        return;
    const int count = qMax(0, source_->numberOfSections(*this));
    sections_.reserve(count);
    qreal y = tableHeader_ ? tableHeader_->height() : 0;
    for (int s = 0; s < count; ++s) {
        Section section;
        section.top = y;
        section.header = qMax<qreal>(0, source_->heightForHeader(*this, s));
        section.footer = qMax<qreal>(0, source_->heightForFooter(*this, s));
        const int rows = qMax(0, source_->numberOfRows(*this, s));
        section.rowStarts.resize(rows + 1);
        qreal edge = 0;
        section.rowStarts[0] = 0;
        for (int r = 0; r < rows; ++r) {
            edge += qMax<qreal>(0, source_->heightForRow(*this, {s, r}));
            section.rowStarts[r + 1] = edge;
        }
        y = section.bottom();
        sections_.push_back(std::move(section));
    }
}

qreal TableView::contentHeight() const
{
    const qreal sectionsEnd = sections_.empty() ? (tableHeader_ ? tableHeader_->height() : 0) : sections_.back().bottom();
    return sectionsEnd + (tableFooter_ ? tableFooter_->height() : 0);
}

void TableView::reloadData()
{
    pool_.recycleAll();
    for (auto& view : headerViews_)
        delete view.data();
    for (auto& view : footerViews_)
        delete view.data();
    headerViews_.clear();
    footerViews_.clear();
    computeSections();
    if (selected_.section >= numberOfSections() || selected_.row >= numberOfRows(selected_.section))
        selected_ = {-1, -1};
    setContentSize(QSizeF(width(), contentHeight()));
}

void TableView::layoutContent()
{
    const qreal top = contentOffset().y();
    const qreal bottom = top + height();
    QList<IndexPath> needed;
    for (int s = 0; s < int(sections_.size()); ++s) {
        const Section& section = sections_[s];
        if (section.bottom() <= top)
            continue;
        if (section.top >= bottom)
            break;
        const qreal from = top - section.rowsTop();
        auto first = std::upper_bound(section.rowStarts.begin(), section.rowStarts.end(), from);
        int r = qMax(0, int(first - section.rowStarts.begin()) - 1);
        for (; r < section.rows() && section.rowsTop() + section.rowStarts[r] < bottom; ++r)
            if (section.rowStarts[r + 1] > section.rowStarts[r])
                needed.append({s, r});
    }
    const auto& visible = pool_.update(needed, [this](const IndexPath& path) -> ReusableView* {
        return source_ ? source_->cellForRow(*this, path) : nullptr;
    });
    const int gap = separatorHidden_ ? 0 : 1;
    for (auto it = visible.begin(); it != visible.end(); ++it) {
        const Section& section = sections_[it.key().section];
        const qreal y = section.rowsTop() + section.rowStarts[it.key().row] - top;
        const qreal h = section.rowStarts[it.key().row + 1] - section.rowStarts[it.key().row];
        it.value()->setGeometry(0, int(std::floor(y)), width(), qMax(0, int(std::round(h)) - gap));
        it.value()->setSelected(it.key() == selected_);
        it.value()->show();
    }
    layoutSupplementary(top, bottom);
    update();
}

void TableView::layoutSupplementary(qreal visibleTop, qreal visibleBottom)
{
    if (tableHeader_)
        tableHeader_->move(0, int(std::floor(-visibleTop)));
    if (tableFooter_) {
        const qreal y = contentHeight() - tableFooter_->height();
        tableFooter_->move(0, int(std::floor(y - visibleTop)));
    }
    auto place = [&](QHash<int, QPointer<QWidget>>& views, int s, qreal y, qreal h, bool header) {
        const bool inView = h > 0 && y + h > visibleTop && y < visibleBottom;
        QPointer<QWidget>& view = views[s];
        if (!inView) {
            delete view.data();
            views.remove(s);
            return;
        }
        if (!view) {
            view = header ? source_->viewForHeader(*this, s) : source_->viewForFooter(*this, s);
            if (!view) {
                views.remove(s);
                return;
            }
            view->setParent(this);
        }
        view->setGeometry(0, int(std::floor(y - visibleTop)), width(), int(std::round(h)));
        view->show();
    };
    for (int s = 0; s < int(sections_.size()) && source_; ++s) {
        const Section& section = sections_[s];
        place(headerViews_, s, section.top, section.header, true);
        place(footerViews_, s, section.rowsTop() + section.rowStarts.back(), section.footer, false);
    }
}

TableViewCell* TableView::cellForRow(const IndexPath& path) const
{
    return static_cast<TableViewCell*>(pool_.visibleView(path));
}

QList<TableViewCell*> TableView::visibleCells() const
{
    QList<TableViewCell*> cells;
    for (ReusableView* view : pool_.visible())
        cells.append(static_cast<TableViewCell*>(view));
    return cells;
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const
{
    return pool_.visible().keys();
}

IndexPath TableView::indexPathForCell(const TableViewCell* cell) const
{
    for (auto it = pool_.visible().begin(); it != pool_.visible().end(); ++it)
        if (it.value() == cell)
            return it.key();
    return {-1, -1};
}

QRectF TableView::rectForRow(const IndexPath& path) const
{
    if (path.section < 0 || path.section >= int(sections_.size()) || path.row < 0 ||
        path.row >= sections_[path.section].rows())
        return {};
    const Section& section = sections_[path.section];
    return QRectF(0, section.rowsTop() + section.rowStarts[path.row], width(),
                  section.rowStarts[path.row + 1] - section.rowStarts[path.row]);
}

IndexPath TableView::indexPathForRowAt(QPointF contentPoint) const
{
    for (int s = 0; s < int(sections_.size()); ++s) {
        const Section& section = sections_[s];
        const qreal y = contentPoint.y() - section.rowsTop();
        if (y < 0 || y >= section.rowStarts.back())
            continue;
        auto edge = std::upper_bound(section.rowStarts.begin(), section.rowStarts.end(), y);
        return {s, int(edge - section.rowStarts.begin()) - 1};
    }
    return {-1, -1};
}

void TableView::scrollToRow(const IndexPath& path, ScrollPosition position, bool animated)
{
    const QRectF row = rectForRow(path);
    if (row.isNull())
        return;
    qreal y = contentOffset().y();
    switch (position) {
    case ScrollPosition::Top:
        y = row.top();
        break;
    case ScrollPosition::Middle:
        y = row.center().y() - height() / 2.0;
        break;
    case ScrollPosition::Bottom:
        y = row.bottom() - height();
        break;
    case ScrollPosition::None:
        if (row.top() < y)
            y = row.top();
        else if (row.bottom() > y + height())
            y = row.bottom() - height();
        break;
    }
    y = qBound(minimumOffset().y(), y, maximumOffset().y());
    setContentOffset(QPointF(contentOffset().x(), y), animated);
}

void TableView::selectRow(const IndexPath& path, bool animated)
{
    if (TableViewCell* old = cellForRow(selected_))
        old->setSelected(false, animated);
    selected_ = path;
    if (TableViewCell* cell = cellForRow(path))
        cell->setSelected(true, animated);
}

void TableView::deselectRow(const IndexPath& path, bool animated)
{
    if (TableViewCell* cell = cellForRow(path))
        cell->setSelected(false, animated);
    if (selected_ == path)
        selected_ = {-1, -1};
}

void TableView::tapRow(const IndexPath& path)
{
    if (path.section < 0 || path.row < 0 || path.row >= numberOfRows(path.section))
        return;
    selectRow(path, false);
    Q_EMIT rowSelected(path);
    if (source_)
        source_->didSelectRow(*this, path);
}

void TableView::tapAt(QPoint point)
{
    tapRow(indexPathForRowAt(QPointF(point) + contentOffset()));
}

void TableView::paintEvent(QPaintEvent* event)
{
    ScrollView::paintEvent(event);
    if (separatorHidden_)
        return;
    QPainter painter(this);
    for (auto it = pool_.visible().begin(); it != pool_.visible().end(); ++it) {
        const QRect cell = it.value()->geometry();
        painter.fillRect(QRect(separatorInset_, cell.bottom() + 1, width() - separatorInset_, 1), separatorColor_);
    }
}
