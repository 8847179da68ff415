#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class TimerSource;

// The launch splash over the whole tab shell: last launch's picture, a countdown in the top
// right corner (3, 2, 1 over about three seconds) and a skip button at the bottom right. It may
// come up before its picture, which is read off the main thread: until then it is plain.
class SplashView : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 tickMs = 1000;

    explicit SplashView(QWidget* parent);
    ~SplashView() override;

    void setPicture(const QPixmap& picture);

    // `ended` runs once when the countdown runs out; `skipped` when the user skips.
    void startCountdown(std::function<void()> ended);
    void setSkipHandler(std::function<void()> skipped) { skipped_ = std::move(skipped); }

    QLabel* currentImageView() const { return currentImageView_; }
    QPushButton* delayButton() const { return delayButton_; }
    QPushButton* skipButton() const { return skipButton_; }
    int counter() const { return counter_; }

private:
    void tick();

    QLabel* currentImageView_;
    QPushButton* delayButton_;
    QPushButton* skipButton_;
    TimerSource* timer_;
    int counter_ = 4;
    std::function<void()> ended_;
    std::function<void()> skipped_;
};
