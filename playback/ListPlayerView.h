#pragma once

#include "platform/media/MediaEngine.h"
#include "platform/ui/IndexPath.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class PlayerButton;
class PlayerControlBar;
class PlayerLoadingSign;
class QLabel;
class TableView;
class VideoFailedView;
class VideoView;
class BufferedProgressSlider;

// A self-contained player with its own control bar (position, buffered slider, duration,
// full-screen button) and a play button in the middle. It goes full screen by itself, reports
// the end of play through a callback, and can follow a table row, floating in a small window
// while that row is scrolled away.
class ListPlayerView : public QWidget {
    Q_OBJECT
public:
    using Block = std::function<void(ListPlayerView*)>;
    static constexpr qint64 barFadeMs = 500;
    static constexpr qint64 barHideMs = 4000;
    static constexpr qint64 moveMs = 300;
    static constexpr double barShownOpacity = 0.7;

    explicit ListPlayerView(QWidget* parent = nullptr);
    ~ListPlayerView() override;

    // Stores the address and starts playing; the address is read once, on first use.
    void setVideoUrl(const QString& videoUrl);
    QString videoUrl() const { return videoUrl_; }
    void setCompletedPlayingBlock(Block block) { completedPlayingBlock_ = std::move(block); }
    void playerBindTableView(TableView* table, const IndexPath& currentIndexPath);
    // One scroll-tracking step: a bound row out of view sends the player to the small window
    // (or, when that is not allowed, destroys it); a row back in view takes it back.
    void playerScrollIsSupportSmallWindowPlay(bool allow);
    // Pauses and leaves the view hierarchy; the player is deleted on the next turn of the
    // main loop.
    void destroyPlayer();

    static QString timeFormatted(qint64 seconds);

    // Parts and state, for hosts and tests.
    MediaEngine* player() const { return player_; }
    BufferedProgressSlider* slider() const { return slider_; }
    PlayerButton* playOrPauseBtn() const { return playOrPauseBtn_; }
    PlayerButton* zoomScreenBtn() const { return zoomScreenBtn_; }
    PlayerControlBar* bottomBar() const { return bottomBar_; }
    QLabel* progressLabel() const { return progressLabel_; }
    QLabel* totalDurationLabel() const { return totalDurationLabel_; }
    PlayerLoadingSign* activityIndicatorView() const { return activityIndicatorView_; }
    // Shown over the picture while the item has failed; null until the first failure.
    VideoFailedView* failedView() const { return failedView_; }
    VideoView* playerLayer() const { return playerLayer_; }
    double totalDuration() const { return totalDuration_; }
    bool barHidden() const { return barHidden_; }
    bool inOperation() const { return inOperation_; }
    bool isFullScreen() const { return isFullScreen_; }
    bool smallWinPlaying() const { return smallWinPlaying_; }
    QRect playerOriginalFrame() const { return playerOriginalFrame_; }
    QRectF currentPlayCellRect() const { return currentPlayCellRect_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void layoutSubviews();
    void layoutControls(int width, int height);
    void playOrPause();
    void showOrHideBar();
    void showBar();
    void hideBar();
    void scheduleHideCheck();
    void sliderFinished();
    void positionTick();
    void showFailure();
    void retry();
    void reachedEnd();
    void statusChanged(MediaEngine::Status status);
    void takeDuration();
    void loadedRangesChanged();
    void fullScreenAction();
    void enterFullScreen();
    void leaveFullScreen();
    void toSmallWindow();
    void backToRow();
    QWidget* rowView() const;
    QWidget* keyWindow() const;
    void animateGeometry(const QRect& to, std::function<void()> finished);

    QString videoUrl_;
    Block completedPlayingBlock_;
    QPointer<MediaEngine> player_;
    VideoView* playerLayer_ = nullptr;
    double totalDuration_ = 0;
    PlayerControlBar* bottomBar_ = nullptr;
    QLabel* progressLabel_ = nullptr;
    QLabel* totalDurationLabel_ = nullptr;
    BufferedProgressSlider* slider_ = nullptr;
    PlayerButton* zoomScreenBtn_ = nullptr;
    PlayerButton* playOrPauseBtn_ = nullptr;
    PlayerLoadingSign* activityIndicatorView_ = nullptr;
    VideoFailedView* failedView_ = nullptr;
    QPointer<QWidget> keyWindow_;
    QRect playerOriginalFrame_;
    QPointer<QWidget> playerSuperview_;
    bool isOriginalFrame_ = false;
    bool isFullScreen_ = false;
    bool barHidden_ = true;
    bool inOperation_ = false;
    bool smallWinPlaying_ = false;
    // The end of the item is handled once, whether a tick or the engine saw it first.
    bool endHandled_ = false;
    QPointer<TableView> bindTableView_;
    IndexPath currentIndexPath_;
    QRectF currentPlayCellRect_;
};
