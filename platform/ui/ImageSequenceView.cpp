/*
 * Plays a list of pixmaps in a label by mapping a looping ClockAnimation's progress to a frame
 * index; setting new frames restarts a running loop, and stopping leaves the last shown frame in
 * place.
 */
#include "platform/ui/ImageSequenceView.h"

#include "platform/ui/ClockAnimation.h"

ImageSequenceView::ImageSequenceView(QWidget* parent) : QLabel(parent)
{
    setScaledContents(true);
}

ImageSequenceView::~ImageSequenceView()
{
    stopAnimating();
}

void ImageSequenceView::setImage(const QPixmap& image)
{
    setPixmap(image);
}

void ImageSequenceView::setAnimationImages(const QList<QPixmap>& frames, qint64 cycleMs)
{
    const bool running = isAnimating();
    stopAnimating();
    frames_ = frames;
    cycleMs_ = cycleMs;
    if (running)
        startAnimating();
}

void ImageSequenceView::showFrame(int index)
{
    if (frames_.isEmpty())
        return;
    current_ = qBound(0, index, int(frames_.size()) - 1);
    setPixmap(frames_[current_]);
}

void ImageSequenceView::startAnimating()
{
    if (frames_.isEmpty() || isAnimating())
        return;
    delete animation_.data();
    const int count = int(frames_.size());
    // With 4 frames, t of 0.6 gives int(2.4), frame 2; t of 1 would give 4, so it is held to frame
    // 3.
    animation_ =
        ClockAnimation::loop(this, cycleMs_, 0, [this, count](qreal t) { showFrame(qMin(count - 1, int(t * count))); });
}

void ImageSequenceView::stopAnimating()
{
    if (animation_)
        animation_->stop();
}

bool ImageSequenceView::isAnimating() const
{
    return animation_ && animation_->isRunning();
}
