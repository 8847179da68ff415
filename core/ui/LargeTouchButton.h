#pragma once

#include <QPushButton>

// A button whose touch area is never smaller than 44 x 44 points, centred on it. Touches in
// the margin around a small button reach its parent, which hands them to the button.
class LargeTouchButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr int minimumTouch = 44;

    explicit LargeTouchButton(QWidget* parent = nullptr);

    // In the button's own coordinates.
    bool pointInside(const QPointF& point) const;
    QRectF touchArea() const;

protected:
    bool hitButton(const QPoint& pos) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void watchParent();
    QWidget* watched_ = nullptr;
    bool marginPressed_ = false;
};
