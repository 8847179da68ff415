/*
 * Paints a row's background as a single flat fill, chosen on each paint from the selection, the
 * highlight and the selection style.
 */
#include "platform/ui/TableViewCell.h"

#include <QPainter>

TableViewCell::TableViewCell(const QString& reuseIdentifier, QWidget* parent) : ReusableView(reuseIdentifier, parent) {}

void TableViewCell::setBackgroundColor(const QColor& color)
{
    background_ = color;
    update();
}

void TableViewCell::setHighlighted(bool highlighted)
{
    if (highlighted_ == highlighted)
        return;
    highlighted_ = highlighted;
    update();
}

void TableViewCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // With style None, a selected or highlighted row still gets its plain background.
    const bool highlighted = (isSelected() || highlighted_) && selectionStyle_ == SelectionStyle::Default;
    painter.fillRect(rect(), highlighted ? selectedBackground_ : background_);
}
