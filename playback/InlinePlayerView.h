#pragma once

#include "platform/foundation/Clock.h"
#include "platform/media/MediaEngine.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class PlayerButton;
class PlayerControlBar;
class PlayerLoadingSign;
class QLabel;
class QSlider;
class VideoFailedView;
class VideoView;

// The inline video view that hosts put over a cell's video area. It plays one address at a
// time, shows a control layer (play/pause, position slider, time texts, full-screen and close
// buttons) and moves between a host view, full screen on the window and a small floating
// window when its host asks. It tells its host of the end of play and of taps on the
// full-screen and close buttons through three notifications (their object is the player or the
// button), and leaves every decision to it.
class InlinePlayerView : public QWidget {
    Q_OBJECT
public:
    static inline const QString finishedPlayNotification =
        QStringLiteral("com.brelwin.kBWPlayerFinishedPlayNotificationKey");
    static inline const QString fullScreenBtnNotification =
        QStringLiteral("com.brelwin.kBWPlayerFullScreenBtnNotificationKey");
    static inline const QString closeVideoNotification =
        QStringLiteral("com.brelwin.kBWPlayerCloseVideoNotificationKey");

    // The user-info key under which the notifications carry the player that posted them.
    static inline const QString playerKey = QStringLiteral("player");

    static constexpr qint64 controlsFadeMs = 500;
    static constexpr qint64 returnFadeMs = 700;
    static constexpr qint64 handleBackMs = 5000;

    enum ScreenType { FullScreen = 0, SmallWindow = 1, CloseOnly = 2, Embedded = 3 };

    InlinePlayerView(const QRect& frame, const QString& videoUrl, QWidget* parent = nullptr);
    ~InlinePlayerView() override;

    void setVideoUrl(const QString& videoUrl);
    QString videoUrl() const { return videoUrl_; }
    int screenType() const { return screenType_; }
    void setScreenType(int screenType);
    // Told 0 after each address, 1 when the item is ready, 2 when it reappears on loading.
    void setStatus(std::function<void(uint)> status) { status_ = std::move(status); }

    void enterFullScreen(int orientation);
    void enterSmallWindow();
    void returnTo(QWidget* view);
    // Stops and takes the player apart; it leaves its superview (and is deleted) on the next
    // turn of the main loop.
    void release();

    // Time text of a number of seconds: "mm:ss", from an hour on "HH:mm:ss".
    static QString convertTime(double seconds);

    // Parts, for hosts and tests.
    MediaEngine* player() const { return player_; }
    QWidget* backView() const { return backView_; }
    PlayerButton* playOrPauseBtn() const { return playOrPauseBtn_; }
    PlayerButton* fullScreenBtn() const { return fullScreenBtn_; }
    PlayerButton* closeBtn() const { return closeBtn_; }
    PlayerControlBar* bottomView() const { return bottomView_; }
    QLabel* leftTimeLabel() const { return leftTimeLabel_; }
    QLabel* rightTimeLabel() const { return rightTimeLabel_; }
    QSlider* progressSlider() const { return progressSlider_; }
    PlayerLoadingSign* loaderTips() const { return loaderTips_; }
    // Shown over the picture while the item has failed; null until the first failure.
    VideoFailedView* failedView() const { return failedView_; }
    VideoView* playerLayer() const { return playerLayer_; }
    // Slider position and range in seconds.
    double sliderValue() const;
    double sliderMaximum() const;
    bool hasPendingHandleBack() const { return handleBackTime_ != 0; }

private:
    void createControls();
    void changeFrame();
    void layoutBar(QSize button, int inset);
    void itemStatusChanged(MediaEngine::Status status);
    void takeDuration();
    void loadedRangesChanged();
    void syncScrubber();
    void playerItemDidReachEnd();
    void playOrPause();
    void handleSingleTap();
    void fullScreenAction();
    void closeVideo();
    void progressTouchDown();
    void progressValueChanged();
    void progressTouchUp();
    void setSliderSeconds(double value);
    void cancelHandleBack();
    void scheduleHandleBack();
    void handleBack();
    void moveInto(QWidget* view, bool fromFullScreen);
    QWidget* keyWindow() const;
    void animateGeometry(qint64 ms, const QRect& to, std::function<void()> finished);

    QString videoUrl_;
    int screenType_ = Embedded;
    std::function<void(uint)> status_;
    QPointer<MediaEngine> player_;
    VideoView* playerLayer_ = nullptr;
    QWidget* backView_ = nullptr;
    PlayerButton* playOrPauseBtn_ = nullptr;
    PlayerControlBar* bottomView_ = nullptr;
    PlayerButton* fullScreenBtn_ = nullptr;
    QLabel* leftTimeLabel_ = nullptr;
    QLabel* rightTimeLabel_ = nullptr;
    QSlider* progressSlider_ = nullptr;
    PlayerButton* closeBtn_ = nullptr;
    bool closeActs_ = false;
    PlayerLoadingSign* loaderTips_ = nullptr;
    VideoFailedView* failedView_ = nullptr;
    Clock::TaskId handleBackTime_ = 0;
    bool isTouchDownProgress_ = false;
    bool released_ = false;
    int quarterTurns_ = 0;
};
