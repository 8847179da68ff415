#pragma once

#include <QPointer>
#include <QWidget>

// The page-loading overlay, clear and as large as the screen, with a round 110-point animation
// of the four "yemianloading" frames (one cycle per 0.5 s). Over a host view it swallows every
// touch meant for the host's content; without a host it lies on the window and a tap anywhere
// asks its owner (LoadingOverlays) to end it.
class PageLoadingView : public QWidget {
    Q_OBJECT
public:
    static constexpr int circleSize = 110;
    static constexpr qint64 cycleMs = 500;

    PageLoadingView();

    void showOver(QWidget* host);

Q_SIGNALS:
    // A tap on the overlay without a host.
    void tappedAway();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool closesOnTap_ = false;
};
