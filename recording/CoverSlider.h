#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

// The cover picker's slider: its thumb is a small bordered picture of the chosen frame and
// travels over the whole width. Only touches within 30 points of the thumb move it; any other
// touch goes to what lies beneath (the strip's frames).
class CoverSlider : public QWidget {
    Q_OBJECT
public:
    explicit CoverSlider(QWidget* parent);

    int value() const { return value_; }
    void setValue(int value);
    void setMaximum(int maximum) { maximum_ = qMax(0, maximum); }
    // The thumb shows this picture (thumbPicture of the chosen frame).
    void setThumbPicture(const QImage& thumb);
    double thumbX() const;
    // Whether a touch at `x` is the slider's (else it passes through).
    bool takesTouchAt(double x) const;
    void setPassThrough(std::function<void(QPoint)> handler) { passThrough_ = std::move(handler); }

    // The thumb picture of a frame: 61 points wide, a 4-point blue border.
    static QImage thumbPicture(const QImage& frame);
    // How high the thumb of a frame of that size is.
    static int thumbHeight(QSize frame);

Q_SIGNALS:
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int valueAt(double x) const;

    int value_ = 0;
    int maximum_ = 0;
    bool dragging_ = false;
    QImage thumb_;
    std::function<void(QPoint)> passThrough_;
};
