/*
 * Keeps the last frame the engine sent and paints it centred on black. Changing the engine drops
 * that frame, so the view stays black until the new one delivers.
 */
#include "platform/media/VideoView.h"

#include "platform/media/MediaEngine.h"

#include <QPainter>

VideoView::VideoView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt no longer clears the background, so paintEvent has to fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VideoView::setEngine(MediaEngine* engine)
{
    // Without this, late frames from the previous engine would still replace the new one's.
    if (engine_)
        engine_->disconnect(this);
    engine_ = engine;
    frame_ = QImage();
    if (engine_)
        connect(engine_, &MediaEngine::frameReady, this, [this](const QImage& frame) {
            frame_ = frame;
            update();
        });
    update();
}

void VideoView::setQuarterTurns(int turns)
{
    turns_ = turns;
    update();
}

void VideoView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (frame_.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(90.0 * turns_);
    // After an odd turn the picture's width runs along the view's height: a 1920x1080 frame in a
    // 360x640 view is fitted into 640x360 and fills it.
    const QSizeF area = (turns_ % 2) ? QSizeF(height(), width()) : QSizeF(size());
    const QSizeF fitted = QSizeF(frame_.size()).scaled(area, Qt::KeepAspectRatio);
    painter.drawImage(QRectF(-fitted.width() / 2, -fitted.height() / 2, fitted.width(), fitted.height()), frame_);
}
