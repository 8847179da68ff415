#pragma once

#include <QObject>
#include <QPointer>

class AnchoredBubble;
class QWidget;

// The once-per-installation hint over the comments' header: due once the info row's own hints
// are done, shown (and remembered as shown) only when the header is in view, which on an
// ordinary visit is after the user scrolls down to the comments.
class CommentHintGate : public QObject {
    Q_OBJECT
public:
    CommentHintGate(AnchoredBubble* bubble, QWidget* viewport, QObject* parent);

    // The hint is due over `header`, on a screen `screenWidth` wide.
    void arm(QWidget* header, int screenWidth);
    // Shows the hint when it is due and its header is in view (after a scroll or a layout).
    void check();
    bool isArmed() const { return armed_; }

private:
    bool headerInView() const;

    AnchoredBubble* bubble_;
    QPointer<QWidget> viewport_;
    QPointer<QWidget> header_;
    int screenWidth_ = 0;
    bool armed_ = false;
};
