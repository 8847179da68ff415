#pragma once

#include <QWidget>
#include <functional>

// A thin strip along the left edge of a navigation stack: a drag from it to the right, far
// enough, is the edge swipe that pops the top screen.
class EdgeSwipeArea : public QWidget {
    Q_OBJECT
public:
    static constexpr int stripWidth = 12;
    static constexpr int swipeDistance = 60;

    EdgeSwipeArea(QWidget* parent, std::function<void()> onSwipe);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onSwipe_;
    int startX_ = -1;
};
