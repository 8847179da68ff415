#include "playback/AnchoredBubble.h"

#include "core/ui/HintBubbleView.h"

#include <QEvent>
#include <QWidget>

AnchoredBubble::AnchoredBubble(QObject* parent) : QObject(parent) {}

AnchoredBubble::~AnchoredBubble() = default;

HintBubbleView* AnchoredBubble::bubble()
{
    if (!bubble_) {
        bubble_.reset(new HintBubbleView());
        bubble_->setAttribute(Qt::WA_TranslucentBackground);
        // A hint never takes the tap meant for what it points at.
        bubble_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return bubble_.get();
}

void AnchoredBubble::show(QWidget* anchor, const QRect& frame, const QString& type, const QString& imageName)
{
    anchor_ = anchor;
    frame_ = frame;
    connect(anchor, &QObject::destroyed, this, &AnchoredBubble::remove, Qt::UniqueConnection);
    HintBubbleView* view = bubble();
    follow();
    using Side = HintBubbleView::PointerSide;
    if (frame.top() >= anchor->height())
        view->setPointerSide(Side::Top);
    else if (frame.top() >= 0 && frame.bottom() < anchor->height() && frame.right() < anchor->width())
        view->setPointerSide(Side::Right);
    else
        view->setPointerSide(Side::ByType);
    view->makeHintBubble(type, imageName);
}

void AnchoredBubble::showWhenSeen(QWidget* anchor, const QRect& frame, const QString& type, const QString& imageName,
                                  std::function<void()> shown, Seen seen)
{
    remove();
    seenWith_ = seen;
    anchor_ = anchor;
    frame_ = frame;
    type_ = type;
    imageName_ = imageName;
    shown_ = std::move(shown);
    waiting_ = true;
    connect(anchor, &QObject::destroyed, this, &AnchoredBubble::remove, Qt::UniqueConnection);
    watchAncestors();
    showIfSeen();
}

void AnchoredBubble::showIfSeen()
{
    if (!waiting_ || !anchor_
        || !(seenWith_ == Seen::AnchorAndBubble ? seenWhole(anchor_, frame_) : seenWhole(anchor_)))
        return;
    waiting_ = false;
    show(anchor_, frame_, type_, imageName_);
    if (auto shown = std::exchange(shown_, {}))
        shown();
}

bool AnchoredBubble::seenWhole(const QWidget* view, const QRect& around)
{
    const QWidget* window = view->window();
    if (!view->isVisible() || !window->isVisible())
        return false;
    // A view alone may lose a tenth of its size at its edges and still count as seen: a button
    // whose bottom hairline a list's edge cuts, or whose rounded frame passes the screen's edge
    // by a point, is on screen.
    const int dx = view->width() / 10;
    const int dy = view->height() / 10;
    const QRect whole = around.isNull() ? view->rect().adjusted(dx, dy, -dx, -dy) : view->rect().united(around);
    for (const QWidget* up = view->parentWidget(); up; up = up->parentWidget())
        if (!up->rect().contains(QRect(view->mapTo(up, whole.topLeft()), whole.size())))
            return false;
    return true;
}

void AnchoredBubble::remove()
{
    waiting_ = false;
    shown_ = {};
    for (const QPointer<QWidget>& widget : std::as_const(watched_))
        if (widget)
            widget->removeEventFilter(this);
    watched_.clear();
    anchor_.clear();
    // Dropped later: this may run while the bubble's own animation is stepping.
    if (HintBubbleView* gone = bubble_.release()) {
        gone->hide();
        gone->deleteLater();
    }
}

void AnchoredBubble::watchAncestors()
{
    for (const QPointer<QWidget>& widget : std::as_const(watched_))
        if (widget)
            widget->removeEventFilter(this);
    watched_.clear();
    for (QWidget* up = anchor_; up; up = up->parentWidget()) {
        up->installEventFilter(this);
        watched_.append(up);
    }
}

void AnchoredBubble::follow()
{
    if (!bubble_)
        return;
    if (!anchor_) {
        remove();
        return;
    }
    watchAncestors();
    QWidget* host = anchor_->window();
    if (bubble_->parentWidget() != host)
        bubble_->setParent(host);
    // The bounce moves the bubble; only its resting place follows the anchor.
    QRect frame(anchor_->mapTo(host, frame_.topLeft()), frame_.size());
    // On a narrow screen a bubble at the last button would stick out: it moves in, still
    // pointing at its button.
    if (host != anchor_ && frame.right() > host->width() - 1)
        frame.moveRight(host->width() - 1);
    bubble_->setRestingPlace(frame);
    bubble_->setVisible(anchor_->isVisibleTo(host) || host == anchor_);
    bubble_->raise();
}

bool AnchoredBubble::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
    case QEvent::Show:
    case QEvent::Hide:
        if (waiting_) {
            watchAncestors();
            showIfSeen();
        } else {
            follow();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
