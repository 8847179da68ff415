#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

class MediaEngine;

// Shows the frames of an engine, aspect-fit on black, optionally turned by quarter turns (a
// player shown in landscape on the portrait window). It takes no touches.
class VideoView : public QWidget {
    Q_OBJECT
public:
    explicit VideoView(QWidget* parent = nullptr);

    void setEngine(MediaEngine* engine);
    // 1 = a quarter turn clockwise, -1 = counter-clockwise, 0 = none.
    void setQuarterTurns(int turns);
    int quarterTurns() const { return turns_; }
    const QImage& currentFrame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<MediaEngine> engine_;
    QImage frame_;
    int turns_ = 0;
};
