/*
 * Covers a player with a failure text and turns a full tap, pressed and released inside the view,
 * into one call of the retry callback.
 */
#include "playback/VideoFailedView.h"

#include "core/ui/Look.h"
#include "playback/VideoDetailNoDataView.h"

#include <QLabel>
#include <QMouseEvent>
#include <utility>

VideoFailedView::VideoFailedView(QWidget* player, std::function<void()> retry)
    : QWidget(player), retry_(std::move(retry))
{
    setObjectName(QStringLiteral("videoFailedView"));
    Look::setBackground(this, Look::failedShade);
    // A state the server does not name reads as a failed load.
    label_ = Look::label(this, QStringLiteral("failureLabel"), QRectF(), Qt::white, 15, Qt::AlignCenter);
    label_->setText(VideoDetailNoDataView::textForVideoState(QString()));
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void VideoFailedView::mousePressEvent(QMouseEvent* event)
{
    pressed_ = true;
    event->accept();
}

void VideoFailedView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // The exchange clears the press even when the finger left the view, so a later stray release
    // cannot retry.
    if (!std::exchange(pressed_, false) || !rect().contains(event->position().toPoint()))
        return;
    // Hidden before the callback, so a retry that fails at once can show the view again.
    hide();
    if (retry_)
        retry_();
}

void VideoFailedView::showOverPlayer()
{
    setGeometry(parentWidget()->rect());
    label_->setGeometry(rect());
    show();
    raise();
}
