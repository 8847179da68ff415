#include "playback/AnchoredBubble.h"

#include "core/ui/HintBubbleView.h"

#include <QEvent>
#include <QWidget>

AnchoredBubble::AnchoredBubble(QObject* parent) : QObject(parent) {}

AnchoredBubble::~AnchoredBubble()
{
    delete bubble_;
}

HintBubbleView* AnchoredBubble::bubble()
{
    if (!bubble_) {
        bubble_ = new HintBubbleView();
        bubble_->setAttribute(Qt::WA_TranslucentBackground);
        // A hint never takes the tap meant for what it points at.
        bubble_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return bubble_;
}

void AnchoredBubble::show(QWidget* anchor, const QRect& frame, const QString& type, const QString& imageName)
{
    anchor_ = anchor;
    frame_ = frame;
    connect(anchor, &QObject::destroyed, this, &AnchoredBubble::remove, Qt::UniqueConnection);
    HintBubbleView* view = bubble();
    follow();
    view->makeHintBubble(type, imageName);
}

void AnchoredBubble::remove()
{
    for (const QPointer<QWidget>& widget : std::as_const(watched_))
        if (widget)
            widget->removeEventFilter(this);
    watched_.clear();
    anchor_.clear();
    if (bubble_) {
        bubble_->hide();
        bubble_->deleteLater();
    }
    bubble_.clear();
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
        follow();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
