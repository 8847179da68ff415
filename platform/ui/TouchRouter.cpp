#include "platform/ui/TouchRouter.h"

#include "platform/ui/ScrollView.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyleHints>
#include <QTextEdit>
#include <cmath>

namespace {
const char* const keepsDragsProperty = "keepsDrags";
// Far outside any widget: a press that ends here ends away from what it pressed.
const QPointF nowhere(-100000, -100000);

bool followsFinger(const QWidget* widget)
{
    return widget->property(keepsDragsProperty).toBool() || qobject_cast<const QAbstractSlider*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QLineEdit*>(widget)
        || qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

// The scroll area whose viewport `widget` is, if any.
QAbstractScrollArea* areaOfViewport(const QWidget* widget)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() == widget ? area : nullptr;
}
}

TouchRouter::TouchRouter(QObject* parent) : QObject(parent) {}

void TouchRouter::install()
{
    static QPointer<TouchRouter> router;
    if (router || !qApp)
        return;
    router = new TouchRouter(qApp);
    qApp->installEventFilter(router);
}

int TouchRouter::dragDistance()
{
    return QGuiApplication::styleHints()->startDragDistance();
}

bool TouchRouter::isDrag(const QPointF& moved)
{
    return std::abs(moved.x()) + std::abs(moved.y()) >= dragDistance();
}

void TouchRouter::keepDrags(QWidget* widget)
{
    widget->setProperty(keepsDragsProperty, true);
}

void TouchRouter::send(QWidget* to, QEvent::Type type, const QPointF& globalPos)
{
    const QPointF local = to->mapFromGlobal(globalPos);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, local, globalPos, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(to, &event);
}

QWidget* TouchRouter::dragTarget(QWidget* taker)
{
    for (QWidget* at = taker; at && !at->isWindow(); at = at->parentWidget()) {
        if (followsFinger(at))
            return nullptr;
        if (auto* scroll = qobject_cast<ScrollView*>(at); scroll && scroll->isScrollEnabled())
            return scroll;
        if (QAbstractScrollArea* area = areaOfViewport(at))
            return followsFinger(area) ? nullptr : at;
    }
    return nullptr;
}

bool TouchRouter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (forwarding_ || !watched->isWidgetType()
        || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF at = mouse->globalPosition();
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return false;
        // The same press travelling up to the parents of what it landed on.
        if (down_ && !scroller_ && pressed_ && at == pressGlobal_ && widget->isAncestorOf(pressed_)) {
            taker_ = widget;
            return false;
        }
        reset();
        down_ = true;
        pressed_ = taker_ = widget;
        pressGlobal_ = at;
        return false;
    case QEvent::MouseMove:
        if (!down_ || !(mouse->buttons() & Qt::LeftButton))
            return false;
        if (scroller_) {
            forward(QEvent::MouseMove, at);
            return true;
        }
        if (!isDrag(at - pressGlobal_))
            return false;
        if (QWidget* target = dragTarget(taker_)) {
            handOver(target, at);
            return true;
        }
        // A drag of a slider or an input, or of nothing that scrolls: the taker keeps it.
        down_ = false;
        return false;
    default:
        if (mouse->button() != Qt::LeftButton || !down_)
            return false;
        if (scroller_) {
            forward(QEvent::MouseButtonRelease, at);
            reset();
            return true;
        }
        return endTap(widget, at);
    }
}

bool TouchRouter::endTap(QWidget* receiver, const QPointF& globalPos)
{
    const QPointer<QWidget> pressed = pressed_;
    reset();
    if (!pressed || !pressed->isVisible() || QRectF(pressed->rect()).contains(pressed->mapFromGlobal(globalPos)))
        return false;
    // The finger left the widget it pressed: the release ends away from everything, so no
    // widget around it (a header, a row) takes it for a tap of where the finger came to rest.
    forwarding_ = true;
    send(receiver, QEvent::MouseButtonRelease, receiver->mapToGlobal(nowhere));
    forwarding_ = false;
    return true;
}

void TouchRouter::handOver(QWidget* target, const QPointF& globalPos)
{
    scroller_ = target;
    // A scrolling view that took the press itself already holds it; anything else that took it
    // sees the finger lift far away, so it neither taps nor stays down, and the view is pressed.
    if (QWidget* taker = taker_; taker != target) {
        forwarding_ = true;
        if (taker)
            send(taker, QEvent::MouseButtonRelease, taker->mapToGlobal(nowhere));
        forwarding_ = false;
        forward(QEvent::MouseButtonPress, pressGlobal_);
    }
    // From here on every move and the release go to the view alone, wherever the finger is,
    // so no widget on the way (a row, a header) keeps them.
    forward(QEvent::MouseMove, globalPos);
}

void TouchRouter::forward(QEvent::Type type, const QPointF& globalPos)
{
    QWidget* target = scroller_;
    if (!target)
        return;
    forwarding_ = true;
    send(target, type, globalPos);
    forwarding_ = false;
}

void TouchRouter::reset()
{
    down_ = false;
    pressed_ = taker_ = scroller_ = nullptr;
}
