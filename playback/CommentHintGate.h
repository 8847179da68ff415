#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>

class AnchoredBubble;
class QWidget;

// The once-per-installation hint in the comments' header: due once the info row's own hints
// are done, shown (and remembered as shown) only when the header and the hint are in view,
// which on an ordinary visit is after the user scrolls down to the comments. The list makes the header only
// while it is in view, and anew each time, so the gate asks for the current one.
class CommentHintGate : public QObject {
    Q_OBJECT
public:
    CommentHintGate(AnchoredBubble* bubble, QWidget* viewport, std::function<QWidget*()> header, QObject* parent);

    // The hint is due, on a screen `screenWidth` wide.
    void arm(int screenWidth);
    // Shows the hint when it is due and its header is in view (after a scroll or a layout).
    void check();
    bool isArmed() const { return armed_; }

private:
    QRect bubbleFrame() const;

    AnchoredBubble* bubble_;
    QPointer<QWidget> viewport_;
    std::function<QWidget*()> header_;
    int screenWidth_ = 0;
    bool armed_ = false;
};
