#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractScrollArea;

// Lets a finger move a scroll area's content: a press on the content and a drag follow the
// finger within the area's range (no bounce), in whichever direction the content is larger than
// the area. A press lifted before it moved the drag distance is a tap at that viewport point.
// It lives as long as the area.
class FingerScroller : public QObject {
    Q_OBJECT
public:
    using Tapped = std::function<void(QPoint viewportPoint)>;
    static FingerScroller* attach(QAbstractScrollArea* area, Tapped tapped = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FingerScroller(QAbstractScrollArea* area, Tapped tapped);

    QAbstractScrollArea* area_;
    // Compared against rather than asking the area: the viewport still sends events while the
    // area is being torn down, when the area can no longer be asked for anything.
    QPointer<QWidget> viewport_;
    Tapped tapped_;
    bool pressed_ = false;
    bool dragging_ = false;
    QPoint pressedAt_;
    QPoint pressedValues_;
};
