/*
 * Shows one picture over a window and turns pinches, wheel steps and drags into changes of the
 * picture label's geometry. showOver attaches the viewer and resets the picture, and close
 * detaches it without deleting it, so the same viewer can be shown again. Pinch and wheel both end
 * in scaleBy, while the mouse handlers tell a drag from a tap through moved_.
 */
#include "people/AvatarViewer.h"

#include "core/ui/Look.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Window.h"

#include <QGestureEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPinchGesture>
#include <QWheelEvent>

namespace {
// A press that travels further than this is a drag, not a tap.
constexpr int tapSlop = 6;
}

AvatarViewer::AvatarViewer(QWidget* parent) : QWidget(parent)
{
    setObjectName("ShowPicView");
    Look::setFill(this, Qt::black);
    picture_ = Look::picture(this, "picImageView", QRect());
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    grabGesture(Qt::PinchGesture);
}

QRect AvatarViewer::homeFrame() const
{
    const int side = DeviceProfile::screenSize().width();
    // On a screen 400 wide with a viewer 800 high the square starts at y 200. This needs the
    // viewer's own height, so showOver sets its geometry first.
    return QRect(0, (height() - side) / 2, side, side);
}

void AvatarViewer::showOver(Window* window, const QPixmap& picture)
{
    window->addOverlay(this);
    setGeometry(window->rect());
    picture_->setPixmap(picture);
    picture_->setGeometry(homeFrame());
    reference_ = 1;
    show();
    raise();
}

void AvatarViewer::close()
{
    hide();
    setParent(nullptr);
    picture_->setGeometry(homeFrame());
}

void AvatarViewer::pinch(qreal scale, bool finished)
{
    if (finished) {
        reference_ = 1;
        return;
    }
    // The gesture reports its scale since it began, so each step applies only the change since
    // reference_. Totals of 1.2 and then 1.5 give the factors 1.2 and 1.3.
    scaleBy(1 - (reference_ - scale));
    reference_ = scale;
}

void AvatarViewer::scaleBy(qreal factor)
{
    // A total that falls by 1 or more in one step would give a size of zero or less.
    if (factor <= 0)
        return;
    const QRectF frame = picture_->geometry();
    const QSizeF size = frame.size() * factor;
    QRectF scaled(QPointF(), size);
    scaled.moveCenter(frame.center());
    picture_->setGeometry(scaled.toRect());
}

bool AvatarViewer::event(QEvent* event)
{
    if (event->type() == QEvent::Gesture)
        if (auto* pinchGesture =
                static_cast<QPinchGesture*>(static_cast<QGestureEvent*>(event)->gesture(Qt::PinchGesture))) {
            pinch(pinchGesture->totalScaleFactor(), pinchGesture->state() == Qt::GestureFinished);
            return true;
        }
    return QWidget::event(event);
}

void AvatarViewer::mousePressEvent(QMouseEvent* event)
{
    pressAt_ = lastAt_ = event->position().toPoint();
    moved_ = false;
}

void AvatarViewer::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Once set, this stays set until the next press, so a drag that returns to its start does not
    // count as a tap.
    moved_ = moved_ || (at - pressAt_).manhattanLength() > tapSlop;
    picture_->move(picture_->pos() + (at - lastAt_));
    lastAt_ = at;
}

void AvatarViewer::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    if (!moved_)
        close();
}

void AvatarViewer::wheelEvent(QWheelEvent* event)
{
    scaleBy(event->angleDelta().y() > 0 ? 1.1 : 1 / 1.1);
}
