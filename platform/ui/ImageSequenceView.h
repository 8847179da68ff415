#pragma once

#include "platform/ui/ClockAnimation.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>

// An image view that can cycle through a list of frames, one whole cycle per `cycleMs` of
// Clock time, until stopped. Frames are drawn stretched to the view.
class ImageSequenceView : public QLabel {
    Q_OBJECT
public:
    explicit ImageSequenceView(QWidget* parent = nullptr);
    ~ImageSequenceView() override;

    void setImage(const QPixmap& image);
    void setAnimationImages(const QList<QPixmap>& frames, qint64 cycleMs);
    const QList<QPixmap>& animationImages() const { return frames_; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;
    int currentFrame() const { return current_; }
    // Shows frame `index` without animating (clamped).
    void showFrame(int index);

private:
    QList<QPixmap> frames_;
    qint64 cycleMs_ = 0;
    int current_ = -1;
    QPointer<ClockAnimation> animation_;
};
