/*
 * Moves a single button between cells: show() sets the row, and place() puts the button into that
 * row's cell and slides the content aside. hide() or another cell slides the earlier content back,
 * with slidCell_ recording which cell is shifted.
 */
#include "platform/ui/RowDeleteButton.h"

#include "platform/ui/TableViewCell.h"

#include <QPushButton>

RowDeleteButton::RowDeleteButton(std::function<void(const IndexPath&)> confirmed, QObject* parent)
    : QObject(parent), confirmed_(std::move(confirmed))
{
}

void RowDeleteButton::show(const IndexPath& path, TableViewCell* cell)
{
    if (!button_) {
        button_ = new QPushButton(QStringLiteral("删除"));
        button_->setObjectName("deleteButton");
        button_->setStyleSheet(QStringLiteral("QPushButton { background: #fe6262; color: white; border: none; }"));
        connect(button_, &QPushButton::clicked, this, [this]() {
            // Copied first, because hide() resets row_.
            const IndexPath path = row_;
            hide();
            confirmed_(path);
        });
    }
    row_ = path;
    place(cell);
}

void RowDeleteButton::place(TableViewCell* cell)
{
    if (!row_.isValid())
        return;
    if (!cell) {
        hide();
        return;
    }
    button_->setParent(cell);
    button_->setGeometry(cell->width() - width, 0, width, cell->height());
    button_->raise();
    button_->show();
    slideContent(cell);
}

void RowDeleteButton::hide()
{
    row_ = {-1, -1};
    if (button_)
        button_->hide();
    slideContent(nullptr);
}

void RowDeleteButton::slideContent(TableViewCell* cell)
{
    // Repeated calls for the same cell must not shift it again, or its content would creep 74
    // pixels further left each time.
    if (slidCell_ == cell)
        return;
    const auto slide = [this](TableViewCell* row, int dx) {
        // Direct children are enough, as deeper widgets move with their parents. A child at x 16
        // goes to -58 and later back to 16.
        for (QWidget* child : row->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child != button_)
                child->move(child->x() + dx, child->y());
    };
    if (slidCell_)
        slide(slidCell_, width);
    slidCell_ = cell;
    if (cell)
        slide(cell, -width);
}
