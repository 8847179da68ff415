#pragma once

#include <QPointer>
#include <QWidget>

// The page-loading overlay: one shared instance, clear and as large as the screen, with a round
// 110-point animation of the four "yemianloading" frames (one cycle per 0.5 s). Over a host
// view it swallows every touch meant for the host's content; without a host it lies on the
// window and a tap anywhere ends it.
class PageLoadingView : public QWidget {
    Q_OBJECT
public:
    static constexpr int circleSize = 110;
    static constexpr qint64 cycleMs = 500;

    static PageLoadingView* instance();
    // The shared overlay when there is one (tests).
    static PageLoadingView* existing();

    void showOver(QWidget* host);
    void dismiss();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PageLoadingView();
    bool closesOnTap_ = false;
};
