/*
 * Keeps one colour and fills the whole widget with it on each paint; setting another schedules a
 * repaint.
 */
#include "platform/ui/ColorView.h"

#include <QPainter>

ColorView::ColorView(QWidget* parent, const QColor& color) : QWidget(parent), color_(color) {}

void ColorView::setBackgroundColor(const QColor& color)
{
    color_ = color;
    update();
}

void ColorView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), color_);
}
