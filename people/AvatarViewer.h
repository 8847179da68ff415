#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;
class Window;

// A person's avatar over the whole window on black: a square as wide as the screen, centred,
// that a pinch (or the wheel, on a desktop) scales and a drag moves. A tap closes it and puts
// the picture back in its square.
class AvatarViewer : public QWidget {
    Q_OBJECT
public:
    explicit AvatarViewer(QWidget* parent = nullptr);

    void showOver(Window* window, const QPixmap& picture);
    void close();

    QLabel* picImageView() const { return picture_; }
    // Scales the picture by a pinch step from the last reference scale.
    void pinch(qreal scale, bool finished);
    // The centred square the picture starts from.
    QRect homeFrame() const;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void scaleBy(qreal factor);

    QLabel* picture_;
    qreal reference_ = 1;
    QPoint pressAt_;
    QPoint lastAt_;
    bool moved_ = false;
};
