#pragma once

#include <QPointF>
#include <QSizeF>

class QWidget;

// Short accessors for one component of a view's frame or centre, in points in its parent's
// coordinates; a setter changes that component and keeps the rest.
class ViewGeometry {
public:
    static double x(const QWidget* view);
    static void setX(QWidget* view, double x);
    static double y(const QWidget* view);
    static void setY(QWidget* view, double y);
    static double left(const QWidget* view) { return x(view); }
    static void setLeft(QWidget* view, double left) { setX(view, left); }
    static double top(const QWidget* view) { return y(view); }
    static void setTop(QWidget* view, double top) { setY(view, top); }
    static double right(const QWidget* view);
    static double width(const QWidget* view);
    static void setWidth(QWidget* view, double width);
    static double height(const QWidget* view);
    static void setHeight(QWidget* view, double height);
    static QSizeF size(const QWidget* view);
    static QPointF origin(const QWidget* view);
    static double centerX(const QWidget* view);
    static void setCenterX(QWidget* view, double centerX);
    static double centerY(const QWidget* view);
    static void setCenterY(QWidget* view, double centerY);
    // Removes (and deletes) the view's child widgets, the last one first.
    static void removeAllSubviews(QWidget* view);
};
