/*
 * Reads and changes a widget's position and size in its parent's coordinates: getters return
 * doubles, setters round to whole numbers, and the centre setters work from the current size, so
 * set the size first.
 */
#include "helpers/ViewGeometry.h"

#include <QWidget>
#include <cmath>

namespace {
// Halves round away from zero: 10.5 gives 11 and -10.5 gives -11.
int points(double value)
{
    return int(std::lround(value));
}
}

double ViewGeometry::x(const QWidget* view)
{
    return view->x();
}

void ViewGeometry::setX(QWidget* view, double x)
{
    view->move(points(x), view->y());
}

double ViewGeometry::y(const QWidget* view)
{
    return view->y();
}

void ViewGeometry::setY(QWidget* view, double y)
{
    view->move(view->x(), points(y));
}

double ViewGeometry::right(const QWidget* view)
{
    // One past the last column, unlike QRect::right(): x 10 and width 20 give 30.
    return view->x() + view->width();
}

double ViewGeometry::width(const QWidget* view)
{
    return view->width();
}

void ViewGeometry::setWidth(QWidget* view, double width)
{
    view->resize(points(width), view->height());
}

double ViewGeometry::height(const QWidget* view)
{
    return view->height();
}

void ViewGeometry::setHeight(QWidget* view, double height)
{
    view->resize(view->width(), points(height));
}

QSizeF ViewGeometry::size(const QWidget* view)
{
    return view->size();
}

QPointF ViewGeometry::origin(const QWidget* view)
{
    return view->pos();
}

double ViewGeometry::centerX(const QWidget* view)
{
    return view->x() + view->width() / 2.0;
}

void ViewGeometry::setCenterX(QWidget* view, double centerX)
{
    // Width 45 centred on 100 gives 77.5, placed at 78, so centerX() then reads 100.5.
    setX(view, centerX - view->width() / 2.0);
}

double ViewGeometry::centerY(const QWidget* view)
{
    return view->y() + view->height() / 2.0;
}

void ViewGeometry::setCenterY(QWidget* view, double centerY)
{
    setY(view, centerY - view->height() / 2.0);
}

void ViewGeometry::removeAllSubviews(QWidget* view)
{
    // Direct children suffice, since each deletes its own descendants; pointers to them dangle
    // afterwards.
    QList<QWidget*> children = view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    while (!children.isEmpty())
        delete children.takeLast();
}
