#pragma once

#include <QEvent>
#include <QObject>
#include <QPointF>
#include <QPointer>

class QWidget;

// One rule for every finger on the window, as on a phone: a press that moves the drag distance
// before it lifts is a drag of the scrolling view under it, never a tap of the row, button or
// player it began on (they see the press end away from them, so they do nothing); a press
// lifted on the widget it pressed stays a tap of it, and one lifted anywhere else taps nothing.
// Once a press is a drag, every move and the release go to the scrolling view alone, wherever
// the finger goes, even past the window's edge. Widgets that follow the finger themselves
// (sliders, text inputs, crop windows) keep their drags.
class TouchRouter : public QObject {
    Q_OBJECT
public:
    // Watches the application's presses; once per application, later calls do nothing.
    static void install();
    // How far a finger moves before a press becomes a drag (the platform's drag distance).
    static int dragDistance();
    static bool isDrag(const QPointF& moved);
    // The widget follows the finger itself: drags that begin on it (or inside it) stay its own.
    static void keepDrags(QWidget* widget);
    // Sends a left-button mouse event at a screen point to a widget, in its own coordinates.
    static void send(QWidget* to, QEvent::Type type, const QPointF& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TouchRouter(QObject* parent);
    // The scrolling view (or a scroll area's viewport) that a drag begun on `taker` moves: the
    // taker itself when it scrolls, else the nearest one around it; null when a widget on the
    // way follows the finger itself.
    static QWidget* dragTarget(QWidget* taker);
    void handOver(QWidget* target, const QPointF& globalPos);
    // The release of a press that stayed a tap; true when it was ended away from the widgets.
    bool endTap(QWidget* receiver, const QPointF& globalPos);
    void forward(QEvent::Type type, const QPointF& globalPos);
    void reset();

    QPointer<QWidget> pressed_;
    // The last widget the press reached: the one that took it.
    QPointer<QWidget> taker_;
    // Where the finger goes once the press turned into a drag.
    QPointer<QWidget> scroller_;
    QPointF pressGlobal_;
    bool down_ = false;
    bool forwarding_ = false;
};
