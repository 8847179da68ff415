/*
 * Compares where a press began with where it was released, and calls the callback when the release
 * lies at least swipeDistance further right.
 */
#include "platform/ui/EdgeSwipeArea.h"

#include "platform/ui/TouchRouter.h"

#include <QMouseEvent>

EdgeSwipeArea::EdgeSwipeArea(QWidget* parent, std::function<void()> onSwipe)
    : QWidget(parent), onSwipe_(std::move(onSwipe))
{
    setObjectName("edgeSwipeArea");
    TouchRouter::keepDrags(this);
}

void EdgeSwipeArea::mousePressEvent(QMouseEvent* event)
{
    // Global coordinates keep the distance right even if the strip itself moves during the drag.
    startX_ = int(event->globalPosition().x());
}

void EdgeSwipeArea::mouseReleaseEvent(QMouseEvent* event)
{
    const int travelled = int(event->globalPosition().x()) - startX_;
    startX_ = -1;
    if (travelled >= swipeDistance && onSwipe_)
        onSwipe_();
}
