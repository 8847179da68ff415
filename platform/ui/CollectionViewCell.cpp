/*
 * Fills the cell's rectangle with its background colour whenever the colour has any opacity, and
 * asks for a repaint when the colour is set.
 */
#include "platform/ui/CollectionViewCell.h"

#include <QPainter>

CollectionViewCell::CollectionViewCell(const QString& reuseIdentifier, QWidget* parent)
    : ReusableView(reuseIdentifier, parent)
{
}

void CollectionViewCell::setBackgroundColor(const QColor& color)
{
    background_ = color;
    update();
}

void CollectionViewCell::paintEvent(QPaintEvent*)
{
    if (background_.alpha() > 0)
        QPainter(this).fillRect(rect(), background_);
}
