#pragma once

#include "platform/ui/ClockAnimation.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

// A spinning arc that steps through a list of colours, one per turn (one turn per second of
// Clock time), until stopped.
class SpinnerView : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 turnMs = 1000;

    explicit SpinnerView(QWidget* parent = nullptr);
    ~SpinnerView() override;

    void setColors(const QList<QColor>& colors);
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QColor> colors_{QColor(17, 140, 227)};
    qreal angle_ = 0;
    int turn_ = 0;
    QPointer<ClockAnimation> animation_;
};
