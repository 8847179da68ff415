/*
 * Plays a video inside a table row, over the whole window, or in a small window at the table's
 * lower right corner. setVideoUrl creates the engine, whose signals feed the slider, time texts
 * and loading sign. The first layout while visible records the frame and parent that later moves
 * return to. A table has to be bound with playerBindTableView before
 * playerScrollIsSupportSmallWindowPlay can move the player between row and small window.
 * barHidden_ and inOperation_ together decide whether a timed check hides the bar.
 */
#include "playback/ListPlayerView.h"
#include "playback/VideoFailedView.h"

#include "core/ui/Look.h"
#include "platform/foundation/Dispatch.h"
#include "platform/media/VideoView.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapRecognizer.h"
#include "platform/ui/Window.h"
#include "playback/BufferedProgressSlider.h"
#include "playback/PlaybackLook.h"
#include "playback/PlayerButton.h"
#include "playback/PlayerControlBar.h"
#include "playback/PlayerLoadingSign.h"
#include "playback/ViewAlpha.h"

#include <QHBoxLayout>
#include <QLabel>
#include <cmath>

namespace {
constexpr int barHeight = 40;
constexpr int playSize = 60;
// Full screen turns the picture, and its bar with it, a quarter turn clockwise.
constexpr int fullScreenTurns = 1;

QLabel* timeLabel(QWidget* parent, const QString& name)
{
    QLabel* label = PlaybackLook::playerTimeLabel(parent, name, 12);
    label->setText(QStringLiteral("00:00:00"));
    // A fixed width keeps the slider beside it from shifting as the digits change.
    label->setFixedWidth(65);
    return label;
}
}

ListPlayerView::ListPlayerView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    keyWindow_ = keyWindow();
    TapRecognizer::attach(this, [this] { showOrHideBar(); });
    createControls();
}

ListPlayerView::~ListPlayerView() = default;

void ListPlayerView::createControls()
{
    bottomBar_ = new PlayerControlBar(this);
    bottomBar_->setObjectName(QStringLiteral("bottomBar"));
    Look::setPanel(bottomBar_, Qt::black);
    QWidget* bar = bottomBar_->row();
    progressLabel_ = timeLabel(bar, QStringLiteral("progressLabel"));
    totalDurationLabel_ = timeLabel(bar, QStringLiteral("totalDurationLabel"));
    slider_ = new BufferedProgressSlider(bar);
    zoomScreenBtn_ = new PlayerButton(bar);
    zoomScreenBtn_->setObjectName(QStringLiteral("zoomScreenBtn"));
    zoomScreenBtn_->setFixedSize(40, 40);
    zoomScreenBtn_->setImages(QStringLiteral("fullscreen"), QStringLiteral("nonfullscreen"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(progressLabel_);
    row->addWidget(slider_, 1);
    row->addWidget(totalDurationLabel_);
    row->addWidget(zoomScreenBtn_, 0, Qt::AlignVCenter);
    connect(zoomScreenBtn_, &QPushButton::pressed, this, [this] { fullScreenAction(); });
    bottomBar_->hide();

    playOrPauseBtn_ = new PlayerButton(this);
    playOrPauseBtn_->setObjectName(QStringLiteral("playOrPauseBtn"));
    // Selected stands for playing here, so it shows the pause picture.
    playOrPauseBtn_->setImages(QStringLiteral("ImageResources.bundle/play"),
                               QStringLiteral("ImageResources.bundle/pause"));
    connect(playOrPauseBtn_, &QPushButton::pressed, this, [this] { playOrPause(); });
    playOrPauseBtn_->hide();
    ViewAlpha::setAlpha(bottomBar_, 0);
    ViewAlpha::setAlpha(playOrPauseBtn_, 0);

    activityIndicatorView_ = new PlayerLoadingSign(this, QStringLiteral("activityIndicatorView"), Qt::white, 37);
    activityIndicatorView_->hide();

    QPointer<ListPlayerView> self(this);
    // The slider runs from 0 to 1, so 0.25 of a 120 second video shows "00:00:30" while the thumb
    // is dragged.
    slider_->setValueChangeBlock([self](BufferedProgressSlider* slider) {
        if (self)
            self->progressLabel_->setText(timeFormatted(qint64(slider->value() * self->totalDuration_)));
    });
    slider_->setDraggingSliderBlock([self](BufferedProgressSlider*) {
        if (!self)
            return;
        // Keeps the timed checks from hiding the bar during the drag. Play is paused as well,
        // because positionTick sets the slider without asking whether it is held.
        self->inOperation_ = true;
        if (self->player_)
            self->player_->pause();
    });
    slider_->setFinishChangeBlock([self](BufferedProgressSlider*) {
        if (self)
            self->sliderFinished();
    });
}

QString ListPlayerView::timeFormatted(qint64 s)
{
    // 3725 seconds gives "01:02:05"; the hours are shown even when they are zero.
    return QString::asprintf("%02d:%02d:%02d", int(s / 3600), int((s / 60) % 60), int(s % 60));
}

void ListPlayerView::setVideoUrl(const QString& videoUrl)
{
    videoUrl_ = videoUrl;
    if (!player_) {
        player_ = MediaEngine::create(this);
        connect(player_, &MediaEngine::statusChanged, this, &ListPlayerView::statusChanged);
        connect(player_, &MediaEngine::durationChanged, this, &ListPlayerView::takeDuration);
        connect(player_, &MediaEngine::bufferedChanged, this, &ListPlayerView::loadedRangesChanged);
        connect(player_, &MediaEngine::positionTick, this, &ListPlayerView::positionTick);
        connect(player_, &MediaEngine::endOfItem, this, &ListPlayerView::reachedEnd);
        player_->open(MediaEngine::urlFromAddress(videoUrl_));
        // One tick a second, the finest step the time texts show.
        player_->setTickInterval(1000);
        playerLayer_ = new VideoView(this);
        playerLayer_->setObjectName(QStringLiteral("playerLayer"));
        playerLayer_->setEngine(player_);
        playerLayer_->setGeometry(rect());
        // The controls were made in the constructor, so the later picture has to go beneath them.
        playerLayer_->lower();
        playerLayer_->show();
    }
    activityIndicatorView_->start();
    playOrPause();
    bottomBar_->show();
    bottomBar_->raise();
    playOrPauseBtn_->show();
    playOrPauseBtn_->raise();
}

void ListPlayerView::resizeEvent(QResizeEvent*)
{
    // Laying out a hidden player could record a passing size or parent as the original place;
    // showEvent does it once the player is shown.
    if (isVisible())
        layoutSubviews();
}

void ListPlayerView::showEvent(QShowEvent*)
{
    layoutSubviews();
}

void ListPlayerView::layoutSubviews()
{
    if (playerLayer_)
        playerLayer_->setGeometry(rect());
    // The original place is recorded only once. Later moves lay out the controls themselves and
    // must not overwrite it.
    if (isOriginalFrame_)
        return;
    playerOriginalFrame_ = geometry();
    playerSuperview_ = parentWidget();
    layoutControls(width(), height());
    isOriginalFrame_ = true;
}

void ListPlayerView::layoutControls(int w, int h)
{
    bottomBar_->lay(QRect(0, 0, w, h), barHeight, isFullScreen_ ? fullScreenTurns : 0);
    playOrPauseBtn_->setGeometry((w - playSize) / 2, (h - playSize) / 2, playSize, playSize);
    activityIndicatorView_->centre();
}

void ListPlayerView::playOrPause()
{
    if (!player_)
        return;
    // Rates other than 0 and 1 are left alone.
    if (player_->rate() == 0) {
        playOrPauseBtn_->setSelected(true);
        // Playing again makes the next end count anew.
        endHandled_ = false;
        player_->play();
    } else if (player_->rate() == 1) {
        player_->pause();
        playOrPauseBtn_->setSelected(false);
    }
}

void ListPlayerView::showOrHideBar()
{
    if (barHidden_)
        showBar();
    else
        hideBar();
}

void ListPlayerView::showBar()
{
    ViewAlpha::animate(playOrPauseBtn_, barFadeMs, barShownOpacity);
    ViewAlpha::animate(bottomBar_, barFadeMs, barShownOpacity, [this] {
        // The flag changes when the fade has ended, and the wait before hiding starts there too.
        barHidden_ = !barHidden_;
        scheduleHideCheck();
    });
}

void ListPlayerView::hideBar()
{
    inOperation_ = false;
    ViewAlpha::animate(playOrPauseBtn_, barFadeMs, 0);
    ViewAlpha::animate(bottomBar_, barFadeMs, 0, [this] { barHidden_ = !barHidden_; });
}

// Checks pile up (one per show and per slider release); each hides the bar unless it is hidden
// already or the slider is held. They die with the player.
void ListPlayerView::scheduleHideCheck()
{
    Clock::current().schedule(barHideMs, this, [this] {
        if (!barHidden_ && !inOperation_)
            hideBar();
    });
}

void ListPlayerView::sliderFinished()
{
    inOperation_ = false;
    scheduleHideCheck();
    if (!player_)
        return;
    QPointer<ListPlayerView> self(this);
    // Seeks to a whole second: halfway through 75 seconds, 37.5 becomes 37. Play starts from the
    // completion, even if the video was paused before the drag.
    player_->seek(std::trunc(slider_->value() * totalDuration_), [self](bool) {
        if (!self || !self->player_)
            return;
        // The thumb may have been pulled back from the end, which must then be able to count
        // again.
        self->endHandled_ = false;
        self->player_->play();
        self->playOrPauseBtn_->setSelected(true);
    });
}

void ListPlayerView::positionTick()
{
    const float position = float(player_->position());
    progressLabel_->setText(timeFormatted(qint64(position)));
    if (position == 0)
        return;
    // Both numbers are floats, so a position that differs from the duration by less than float
    // precision gives exactly 1, which the test below needs.
    slider_->setValue(double(position / float(player_->duration())));
    if (slider_->value() == 1)
        reachedEnd();
}

void ListPlayerView::reachedEnd()
{
    // The end can be reported by both endOfItem and positionTick; the flag lets only the first
    // through.
    if (endHandled_)
        return;
    endHandled_ = true;
    if (slider_->value() != 1 && player_->status() == MediaEngine::Status::Ready)
        slider_->setValue(1);
    if (completedPlayingBlock_) {
        StatusBar::setHidden(false);
        QPointer<ListPlayerView> self(this);
        // Copied because it runs on a later turn of the main loop, when the member may have
        // changed. With a block set, the rewind below is skipped.
        Block block = completedPlayingBlock_;
        Dispatch::main(this, [self, block] {
            if (self)
                block(self);
        });
        return;
    }
    playOrPauseBtn_->setSelected(false);
    showOrHideBar();
    QPointer<ListPlayerView> self(this);
    // Without a block the player returns to the start by itself, and the slider follows when the
    // seek completes.
    player_->seek(0, [self](bool) {
        if (self)
            self->slider_->setValue(0);
    });
}

void ListPlayerView::statusChanged(MediaEngine::Status status)
{
    if (status == MediaEngine::Status::Ready)
        takeDuration();
    else if (status == MediaEngine::Status::Failed)
        showFailure();
}

void ListPlayerView::showFailure()
{
    activityIndicatorView_->stop();
    // Made at the first failure and shown again for later ones.
    if (!failedView_)
        failedView_ = new VideoFailedView(this, [this]() { retry(); });
    failedView_->showOverPlayer();
}

void ListPlayerView::retry()
{
    if (!player_)
        return;
    player_->open(MediaEngine::urlFromAddress(videoUrl_));
    activityIndicatorView_->start();
    // playOrPause is a toggle, so calling it on a running engine would pause the retry.
    if (player_->rate() == 0)
        playOrPause();
}

void ListPlayerView::takeDuration()
{
    const double duration = player_->duration();
    // An unknown length counts as 0, which keeps the slider's texts and seeks at 0 instead of
    // passing NaN or infinity on.
    totalDuration_ = std::isfinite(duration) ? duration : 0;
    totalDurationLabel_->setText(timeFormatted(qint64(totalDuration_)));
}

void ListPlayerView::loadedRangesChanged()
{
    const auto [start, length] = player_->bufferedRange();
    const double duration = player_->duration();
    if (!std::isfinite(duration) || duration <= 0)
        return;
    // The end of the buffered range as a share of the video: 20 seconds from second 10 in a 120
    // second video give 0.25.
    slider_->setMiddleValue((start + length) / duration);
    // Play has caught up with the buffer, so the loading sign shows until more has arrived.
    if (slider_->middleValue() <= slider_->value()) {
        activityIndicatorView_->centre();
        activityIndicatorView_->start();
    } else {
        activityIndicatorView_->stop();
    }
}

void ListPlayerView::fullScreenAction()
{
    if (isFullScreen_)
        leaveFullScreen();
    else
        enterFullScreen();
}

QWidget* ListPlayerView::keyWindow() const
{
    // The window found at construction is preferred, so the checks for the parent being the window
    // compare with the same one each time.
    if (keyWindow_)
        return keyWindow_;
    if (Window* window = Window::current())
        return window;
    return window();
}

void ListPlayerView::animateGeometry(const QRect& to, std::function<void()> finished)
{
    const QRect from = geometry();
    ClockAnimation::run(
        this, moveMs, true,
        [this, from, to](qreal t) {
            setGeometry(ClockAnimation::between(from, to, t));
            // Needed at each step, since layoutSubviews no longer touches the controls after the
            // first layout.
            layoutControls(width(), height());
        },
        std::move(finished));
}

// The window stays portrait: full screen covers it and draws the picture turned a quarter
// turn, the bar along the picture's bottom, turned with it.
void ListPlayerView::enterFullScreen()
{
    // Set before the animation, as layoutControls reads it to turn the bar.
    isFullScreen_ = true;
    zoomScreenBtn_->setSelected(true);
    QWidget* window = keyWindow();
    if (!window)
        return;
    // Taken before setParent, while the old parent still gives the place on screen, so the growth
    // starts from where the player was seen.
    const QRect from(window->mapFromGlobal(mapToGlobal(QPoint(0, 0))), size());
    setParent(window);
    setGeometry(from);
    show();
    raise();
    playerLayer_->setQuarterTurns(fullScreenTurns);
    animateGeometry(window->rect(), {});
    StatusBar::setHidden(true);
}

void ListPlayerView::leaveFullScreen()
{
    isFullScreen_ = false;
    zoomScreenBtn_->setSelected(false);
    // A table may show the row in another cell by now, so the cell is asked for anew instead of
    // using the remembered parent.
    QWidget* home = bindTableView_ ? rowView() : playerSuperview_.data();
    if (home) {
        const QRect from(home->mapFromGlobal(mapToGlobal(QPoint(0, 0))), size());
        setParent(home);
        setGeometry(from);
        show();
        raise();
    }
    playerLayer_->setQuarterTurns(0);
    animateGeometry(playerOriginalFrame_, {});
    StatusBar::setHidden(false);
}

void ListPlayerView::playerBindTableView(TableView* table, const IndexPath& currentIndexPath)
{
    bindTableView_ = table;
    currentIndexPath_ = currentIndexPath;
}

QWidget* ListPlayerView::rowView() const
{
    return bindTableView_ ? bindTableView_->cellForRow(currentIndexPath_) : nullptr;
}

void ListPlayerView::playerScrollIsSupportSmallWindowPlay(bool allow)
{
    if (!bindTableView_)
        return;
    currentPlayCellRect_ = bindTableView_->rectForRow(currentIndexPath_);
    const double top = currentPlayCellRect_.y();
    const double bottom = currentPlayCellRect_.y() + currentPlayCellRect_.height();
    const double offset = bindTableView_->contentOffset().y();
    const double visibleBottom = offset + bindTableView_->height();
    // Out of sight means wholly above or below: a row from 300 to 500 is gone at offset 520, but
    // at offset 500 its edge still counts as visible.
    if (bottom < offset || top > visibleBottom) {
        if (allow)
            toSmallWindow();
        else
            destroyPlayer();
        return;
    }
    if (allow)
        backToRow();
}

void ListPlayerView::toSmallWindow()
{
    QWidget* window = keyWindow();
    // Already on the window, so repeated scroll calls do not restart the move.
    if (!window || parentWidget() == window)
        return;
    smallWinPlaying_ = true;
    playOrPauseBtn_->hide();
    bottomBar_->hide();
    const QRect table(bindTableView_->mapTo(window, QPoint(0, 0)), bindTableView_->size());
    const QRect from(window->mapFromGlobal(mapToGlobal(QPoint(0, 0))), size());
    setParent(window);
    setGeometry(from);
    show();
    raise();
    const int w = playerOriginalFrame_.width() / 2;
    const int h = playerOriginalFrame_.height() / 2;
    // Half the original size in the table's lower right corner: with a 320 by 180 original and a
    // 320 by 480 table at (0, 64), the player ends at (160, 454), 160 by 90.
    animateGeometry(QRect(table.x() + table.width() - w, table.y() + table.height() - h, w, h), {});
}

void ListPlayerView::backToRow()
{
    QWidget* window = keyWindow();
    if (!window || parentWidget() != window)
        return;
    smallWinPlaying_ = false;
    playOrPauseBtn_->show();
    bottomBar_->show();
    // The row's place in the window, as the table reports it.
    const QPointF rowInTable = currentPlayCellRect_.topLeft() - bindTableView_->contentOffset();
    const QPoint rowInWindow = bindTableView_->mapTo(window, rowInTable.toPoint());
    // The player first travels on the window to the row's place and changes parent only at the
    // end, so it is not clipped by the row on the way.
    animateGeometry(QRect(rowInWindow, playerOriginalFrame_.size()), [this] {
        QWidget* row = rowView();
        // The row may have scrolled away during the move; the player then stays on the window.
        if (!row)
            return;
        setParent(row);
        setGeometry(playerOriginalFrame_);
        layoutControls(width(), height());
        show();
    });
}

void ListPlayerView::destroyPlayer()
{
    // deleteLater waits for the event loop, so playback is paused right away.
    if (player_)
        player_->pause();
    hide();
    setParent(nullptr);
    deleteLater();
}
