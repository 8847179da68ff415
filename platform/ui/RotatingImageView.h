#pragma once

#include "platform/ui/ClockAnimation.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

// An image that turns about its centre: one full turn per `turnMs` of Clock time, `repeats`
// times (0 = until stopped).
class RotatingImageView : public QWidget {
    Q_OBJECT
public:
    explicit RotatingImageView(const QPixmap& image, QWidget* parent = nullptr);
    ~RotatingImageView() override;

    void startRotating(qint64 turnMs, int repeats);
    void stopRotating();
    bool isRotating() const;
    qreal angle() const { return angle_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap image_;
    qreal angle_ = 0;
    QPointer<ClockAnimation> animation_;
};
