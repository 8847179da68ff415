#pragma once

#include <QWidget>
#include <functional>

class QLabel;

// What a player shows over its picture when its item failed to load: the failure in the words
// of the unavailable-video view, instead of a spinner that turns for ever, and a tap on it
// tries the address again.
class VideoFailedView : public QWidget {
    Q_OBJECT
public:
    VideoFailedView(QWidget* player, std::function<void()> retry);

    // Covers the whole player, on top of its other layers.
    void showOverPlayer();
    QLabel* textLabel() const { return label_; }

protected:
    // The tap is this view's alone: the player under it must not take it as play or pause.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* label_;
    std::function<void()> retry_;
    bool pressed_ = false;
};
