/*
 * Plays one video address in a widget that moves between a host view, the whole window and a small
 * floating window. The first setVideoUrl builds the controls and the engine, later ones reuse
 * both, and the engine's signals then drive the loading sign, slider, time texts and end-of-play
 * news. The full-screen and close buttons post notifications, and the host carries out the move
 * through enterFullScreen, enterSmallWindow or returnTo. A move changes parent and geometry, then
 * runs changeFrame so that picture and controls follow. After release, released_ turns away new
 * addresses, taps and moves.
 */
#include "playback/InlinePlayerView.h"

#include "playback/VideoFailedView.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/VideoView.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/TapRecognizer.h"
#include "platform/ui/Window.h"
#include "playback/PlaybackLook.h"
#include "playback/PlayerButton.h"
#include "playback/PlayerControlBar.h"
#include "playback/PlayerLoadingSign.h"
#include "playback/ViewAlpha.h"

#include <QLabel>
#include <QSlider>
#include <cmath>

namespace {
constexpr int inlineBarHeight = 40;
constexpr int labelWidth = 60;
// The slider counts milliseconds; the player speaks seconds.
constexpr double sliderScale = 1000.0;

// Size in points rather than pixels: a 60 by 60 pixel picture with a device pixel ratio of 2 gives
// 30 by 30.
QSize imageSize(const QString& name)
{
    const QPixmap picture = ImageAssets::named(name);
    return (QSizeF(picture.size()) / picture.devicePixelRatio()).toSize();
}

// The variant holds a plain QObject pointer whatever the subclass, so receivers read it back as
// QObject* and cast from there.
QVariant objectOf(QObject* object)
{
    return QVariant::fromValue(object);
}

// Each player names itself, so every host can tell its own player's news from another's.
QVariantMap postedBy(InlinePlayerView* player)
{
    return {{InlinePlayerView::playerKey, objectOf(player)}};
}
}

InlinePlayerView::InlinePlayerView(const QRect& frame, const QString& videoUrl, QWidget* parent) : QWidget(parent)
{
    setGeometry(frame);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    TapRecognizer::attach(this, [this] { handleSingleTap(); });
    loaderTips_ = new PlayerLoadingSign(this, QStringLiteral("loaderTips"), Look::progressBlue, 40);
    loaderTips_->centre();
    // The loading sign must exist by now, because opening the address starts it. setScreenType
    // follows, since it can set up the close button only once the controls are made.
    setVideoUrl(videoUrl);
    setScreenType(Embedded);
    // The controls were added after the sign and would lie over it.
    loaderTips_->raise();
}

InlinePlayerView::~InlinePlayerView()
{
    // The pending task captures this player, so it must not outlive it.
    cancelHandleBack();
}

void InlinePlayerView::setVideoUrl(const QString& videoUrl)
{
    // The engine is gone for good after release; without this check a late call would build a
    // second one.
    if (released_)
        return;
    ViewAlpha::setAlpha(this, 1);
    videoUrl_ = videoUrl;
    if (failedView_)
        failedView_->hide();
    // Controls, engine and connections are made once. Connecting again for a later address would
    // run each handler twice per signal.
    const bool first = !player_;
    if (first) {
        playerLayer_ = new VideoView(this);
        playerLayer_->setObjectName(QStringLiteral("playerLayer"));
        playerLayer_->setGeometry(rect());
        // The picture is created after the loading sign, so it has to be pushed beneath it.
        playerLayer_->lower();
        createControls();
        // The first engine of a run may take seconds to load on a busy machine, the screen
        // standing still meanwhile: a player put on a view that is on the screen shows at once,
        // its loading sign drawn before the engine is asked for.
        if (parentWidget() && parentWidget()->isVisible())
            show();
        // Called by hand, as there is no engine yet to report a status. The Unknown branch touches
        // only the loading sign, so the null player_ does no harm.
        itemStatusChanged(MediaEngine::Status::Unknown);
        // repaint draws before it returns; update would only queue a paint that has to wait until
        // the engine has been created.
        if (isVisible())
            repaint();
        player_ = MediaEngine::create(this);
        connect(player_, &MediaEngine::statusChanged, this, &InlinePlayerView::itemStatusChanged);
        connect(player_, &MediaEngine::durationChanged, this, &InlinePlayerView::takeDuration);
        connect(player_, &MediaEngine::bufferedChanged, this, &InlinePlayerView::loadedRangesChanged);
        connect(player_, &MediaEngine::positionTick, this, &InlinePlayerView::syncScrubber);
        connect(player_, &MediaEngine::endOfItem, this, &InlinePlayerView::playerItemDidReachEnd);
        playerLayer_->setEngine(player_);
    }
    // Ticks belong to one item: the next one gets its own interval when it is ready.
    player_->setTickInterval(0);
    player_->open(MediaEngine::urlFromAddress(videoUrl));
    // Unselected stands for playing here and selected for paused, the reverse of the button in
    // ListPlayerView.
    playOrPauseBtn_->setSelected(false);
    if (player_->rate() != 1.0) {
        // Until the item is ready its duration counts as 0, so one still at position 0 passes the
        // test and is sent to the start, which changes nothing.
        const double duration = player_->status() == MediaEngine::Status::Ready ? player_->duration() : 0;
        if (player_->position() == duration)
            player_->seek(0);
        player_->play();
    }
    // The constructor opens the first address before a host can have called setStatus, so this 0
    // reaches the host from the second address on.
    if (status_)
        status_(0);
}

void InlinePlayerView::createControls()
{
    const int w = width();
    const int h = height();
    // Every control sits inside backView_, so a single alpha fades them all. It starts at 0, and
    // the loading sign stays outside to be seen without the controls.
    backView_ = new QWidget(this);
    backView_->setObjectName(QStringLiteral("backView"));
    backView_->setGeometry(0, 0, w, h);
    ViewAlpha::setAlpha(backView_, 0);

    playOrPauseBtn_ = new PlayerButton(backView_);
    playOrPauseBtn_->setShowsTouchWhenHighlighted(true);
    playOrPauseBtn_->setObjectName(QStringLiteral("playOrPauseBtn"));
    playOrPauseBtn_->setImages(QString(), QStringLiteral("play.png"));
    connect(playOrPauseBtn_, &QPushButton::clicked, this, [this] { playOrPause(); });

    bottomView_ = new PlayerControlBar(backView_);
    bottomView_->setObjectName(QStringLiteral("bottomView"));
    QWidget* row = bottomView_->row();
    // Made before its siblings so that it lies under the labels, slider and button. layoutBar
    // finds it again by its object name.
    auto* shade = new QWidget(row);
    shade->setObjectName(QStringLiteral("bottomShade"));
    shade->setProperty("tag", 10001);
    Look::setFill(shade, Look::shade);

    fullScreenBtn_ = new PlayerButton(row);
    fullScreenBtn_->setShowsTouchWhenHighlighted(true);
    fullScreenBtn_->setObjectName(QStringLiteral("fullScreenBtn"));
    fullScreenBtn_->setImages(QStringLiteral("fullscreen"), QStringLiteral("nonfullscreen"));
    connect(fullScreenBtn_, &QPushButton::clicked, this, [this] { fullScreenAction(); });

    leftTimeLabel_ = PlaybackLook::playerTimeLabel(row, QStringLiteral("leftTimeLabel"), 11);
    rightTimeLabel_ = PlaybackLook::playerTimeLabel(row, QStringLiteral("rightTimeLabel"), 11);

    progressSlider_ = new QSlider(Qt::Horizontal, row);
    progressSlider_->setObjectName(QStringLiteral("progressSlider"));
    // One second, a stand-by range until takeDuration learns the real length.
    progressSlider_->setRange(0, int(sliderScale));
    progressSlider_->setValue(0);
    progressSlider_->setFocusPolicy(Qt::NoFocus);
    PlaybackLook::setProgressSlider(progressSlider_);
    connect(progressSlider_, &QSlider::sliderPressed, this, &InlinePlayerView::progressTouchDown);
    // sliderMoved comes only while the thumb is held, whereas valueChanged would also fire for the
    // values syncScrubber writes during play.
    connect(progressSlider_, &QSlider::sliderMoved, this, &InlinePlayerView::progressValueChanged);
    connect(progressSlider_, &QSlider::sliderReleased, this, &InlinePlayerView::progressTouchUp);

    closeBtn_ = new PlayerButton(backView_);
    closeBtn_->setShowsTouchWhenHighlighted(true);
    closeBtn_->setObjectName(QStringLiteral("closeBtn"));
    closeBtn_->setImages(QStringLiteral("close"), QStringLiteral("close"));
    closeBtn_->hide();
    // The button is shown for CloseOnly too, but closeActs_ lets it act in the small window alone.
    connect(closeBtn_, &QPushButton::clicked, this, [this] {
        if (closeActs_)
            closeVideo();
    });

    const QSize pause = imageSize(QStringLiteral("pause.png"));
    playOrPauseBtn_->setGeometry((w - pause.width()) / 2, (h - pause.height()) / 2, pause.width(), pause.height());
    const QSize full = imageSize(QStringLiteral("fullscreen"));
    // The inset runs from the bar's far end to the button's left edge, so the width plus 10 leaves
    // 10 points free beside it.
    layoutBar(full, full.width() + 10);
    closeBtn_->setGeometry(5, 5, 30, 30);
}

// The bar lies along the bottom of the picture, turned with it; its controls are laid out along
// the bar, the full-screen button of size `button` and `inset` from the bar's far end.
void InlinePlayerView::layoutBar(QSize button, int inset)
{
    bottomView_->lay(backView_->rect(), inlineBarHeight, quarterTurns_);
    const QSize row = bottomView_->rowSize();
    if (auto* shade = bottomView_->row()->findChild<QWidget*>(QStringLiteral("bottomShade")))
        shade->setGeometry(QRect(QPoint(), row));
    fullScreenBtn_->setGeometry(row.width() - inset, (row.height() - button.height()) / 2, button.width(),
                                button.height());
    leftTimeLabel_->setGeometry(0, 0, labelWidth, row.height());
    rightTimeLabel_->setGeometry(row.width() - fullScreenBtn_->width() - labelWidth - 5, 0, labelWidth, row.height());
    // QRect::right() is x + width - 1: the left label, 60 wide from 0, gives 59, so the slider
    // starts at 60. In a row of 375 with a button 12 wide, the right label starts at 298 and the
    // slider gets 298 - 59 - 1 = 238.
    progressSlider_->setGeometry(leftTimeLabel_->geometry().right() + 1, 0,
                                 rightTimeLabel_->x() - leftTimeLabel_->geometry().right() - 1, row.height());
}

// After every change of place: the controls follow the video's area.
void InlinePlayerView::changeFrame()
{
    playerLayer_->setGeometry(rect());
    playerLayer_->setQuarterTurns(quarterTurns_);
    // Resized before the button and bar below, which are both placed by its size.
    backView_->setGeometry(playerLayer_->geometry());
    closeBtn_->setGeometry(5, 5, 30, 30);
    const QSize pause = imageSize(QStringLiteral("pause.png"));
    playOrPauseBtn_->setGeometry((backView_->width() - pause.width()) / 2, (backView_->height() - pause.height()) / 2,
                                 pause.width(), pause.height());
    // From the first move on the button is 12 by 19 with its left edge 25 from the far end,
    // leaving 13 points free.
    layoutBar(QSize(12, 19), 15 + 10);
    loaderTips_->centre();
}

void InlinePlayerView::setScreenType(int screenType)
{
    screenType_ = screenType;
    // Without a close button only the type is stored.
    if (!closeBtn_)
        return;
    closeBtn_->setVisible(screenType == SmallWindow || screenType == CloseOnly);
    closeActs_ = screenType == SmallWindow;
}

QString InlinePlayerView::convertTime(double seconds)
{
    // Fractions are cut off, and negative, infinite or NaN input counts as 0. So 75.9 gives
    // "01:15", 3661 gives "01:01:01" and NaN gives "00:00".
    const qint64 whole = std::isfinite(seconds) && seconds > 0 ? qint64(seconds) : 0;
    const auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    if (whole < 3600)
        return two(whole / 60) + ':' + two(whole % 60);
    return two(whole / 3600) + ':' + two((whole / 60) % 60) + ':' + two(whole % 60);
}

double InlinePlayerView::sliderValue() const
{
    return progressSlider_->value() / sliderScale;
}

double InlinePlayerView::sliderMaximum() const
{
    return progressSlider_->maximum() / sliderScale;
}

void InlinePlayerView::setSliderSeconds(double value)
{
    // Rounded to the nearest millisecond, so 12.3456 becomes 12346. QSlider clamps the value to
    // its range.
    progressSlider_->setValue(int(std::lround(value * sliderScale)));
}

void InlinePlayerView::itemStatusChanged(MediaEngine::Status status)
{
    switch (status) {
    case MediaEngine::Status::Unknown:
        loaderTips_->centre();
        loaderTips_->start();
        break;
    case MediaEngine::Status::Ready: {
        loaderTips_->stop();
        // The range is set before the host hears 1, so a host reading sliderMaximum in its
        // callback finds the new length.
        takeDuration();
        if (status_)
            status_(1);
        break;
    }
    case MediaEngine::Status::Failed:
        loaderTips_->stop();
        // Created at the first failure and kept. Its retry sends the same address through
        // setVideoUrl, which hides it again.
        if (!failedView_)
            failedView_ = new VideoFailedView(this, [this]() { setVideoUrl(videoUrl_); });
        failedView_->showOverPlayer();
        break;
    }
}

// The slider spans the duration; a stream that learns its length late sets it again.
void InlinePlayerView::takeDuration()
{
    const double duration = player_->duration();
    // A zero or unknown length leaves the old range standing. A length of 100 seconds makes the
    // maximum 100000.
    if (duration != 0 && std::isfinite(duration))
        progressSlider_->setMaximum(int(std::lround(duration * sliderScale)));
    // Half a point of thumb travel per tick; an interval that cannot be used (a zero
    // duration, an unknown one, a slider with no width) falls back to a tenth of a second.
    double interval = std::isfinite(duration) ? 0.5 * duration / progressSlider_->width() : 0.1;
    // For 100 seconds on a slider 250 wide the interval is 0.5 * 100 / 250 = 0.2, a tick every 200
    // ms.
    if (!std::isfinite(interval) || interval <= 0)
        interval = 0.1;
    // The floor of 1 keeps a tiny interval from rounding to 0, the value setVideoUrl uses to have
    // no ticks between items.
    player_->setTickInterval(std::max<qint64>(1, std::llround(interval * 1000.0)));
}

void InlinePlayerView::loadedRangesChanged()
{
    // Only a fully transparent player has to reappear; ordinary buffering news ends here.
    if (ViewAlpha::alpha(this) != 0)
        return;
    if (status_)
        status_(2);
    ViewAlpha::animate(this, controlsFadeMs, 1);
}

void InlinePlayerView::syncScrubber()
{
    if (player_->status() != MediaEngine::Status::Ready) {
        progressSlider_->setMinimum(0);
        return;
    }
    const double duration = player_->duration();
    // A stream without a finite length keeps the texts and thumb it has.
    if (!std::isfinite(duration))
        return;
    const double position = player_->position();
    leftTimeLabel_->setText(convertTime(position));
    rightTimeLabel_->setText(convertTime(duration));
    // During a drag the texts still follow the video, but the thumb is left to the finger. The
    // second test keeps a zero length out of the division below.
    if (isTouchDownProgress_ || duration <= 0)
        return;
    const double minimum = progressSlider_->minimum() / sliderScale;
    // The played share is mapped onto the slider's range: with a range of 0 to 30, 12 seconds of
    // 30 put the thumb at 12.
    setSliderSeconds(minimum + (sliderMaximum() - minimum) * position / duration);
}

void InlinePlayerView::playerItemDidReachEnd()
{
    // The news goes out from the seek's completion, so a host hears of the end once the rewind has
    // been dealt with. release cancels pending seeks because this callback captures the player.
    player_->seek(0, [this](bool) {
        setSliderSeconds(0);
        playOrPauseBtn_->setSelected(true);
        NotificationCenter::shared().post(finishedPlayNotification, objectOf(this), postedBy(this));
    });
}

void InlinePlayerView::playOrPause()
{
    if (released_)
        return;
    playOrPauseBtn_->setSelected(!playOrPauseBtn_->isSelected());
    // The engine's rate decides between pausing and playing; the button only shows the state.
    if (player_->rate() == 1.0)
        return player_->pause();
    // An item standing at its end is rewound before it plays: 30 of 30 seconds starts again from
    // 0, while 12 of 30 goes on from 12.
    const double duration = player_->status() == MediaEngine::Status::Ready ? player_->duration() : 0;
    if (player_->position() == duration)
        player_->seek(0);
    player_->play();
}

void InlinePlayerView::handleSingleTap()
{
    if (released_)
        return;
    playOrPause();
    // Read after playOrPause has flipped the button: a tap that pauses brings the controls in, and
    // one that resumes fades them out.
    ViewAlpha::animate(backView_, controlsFadeMs, playOrPauseBtn_->isSelected() ? 1 : 0);
}

void InlinePlayerView::fullScreenAction()
{
    // Faded-out controls must not react to a press.
    if (ViewAlpha::alpha(backView_) == 0)
        return;
    // Flipped before the post, so a receiver can read from the button which way to go. The move
    // itself is left to the host.
    fullScreenBtn_->setSelected(!fullScreenBtn_->isSelected());
    NotificationCenter::shared().post(fullScreenBtnNotification, objectOf(fullScreenBtn_), postedBy(this));
}

void InlinePlayerView::closeVideo()
{
    if (player_)
        player_->pause();
    NotificationCenter::shared().post(closeVideoNotification, objectOf(closeBtn_), postedBy(this));
}

void InlinePlayerView::progressTouchDown()
{
    // Keeps the timed fade from taking the controls away under the finger.
    cancelHandleBack();
}

void InlinePlayerView::progressValueChanged()
{
    isTouchDownProgress_ = true;
}

void InlinePlayerView::progressTouchUp()
{
    // Seeks to a whole second: a thumb left at 12.6 goes to 13.
    if (player_)
        player_->seek(std::round(sliderValue()));
    ViewAlpha::animate(backView_, controlsFadeMs, 0);
    isTouchDownProgress_ = false;
}

void InlinePlayerView::cancelHandleBack()
{
    if (handleBackTime_)
        Clock::current().cancel(handleBackTime_);
    // 0 means that nothing is pending, which hasPendingHandleBack relies on.
    handleBackTime_ = 0;
}

void InlinePlayerView::scheduleHandleBack()
{
    // At most one fade is pending, and a new request starts the wait afresh.
    cancelHandleBack();
    handleBackTime_ = Clock::current().schedule(handleBackMs, this, [this] {
        // The task has run, so its id is forgotten before anything can try to cancel it.
        handleBackTime_ = 0;
        handleBack();
    });
}

// Some time after the player comes back into a host view its controls go away again. Only the
// controls: the video keeps playing (or stays paused) as the viewer left it.
void InlinePlayerView::handleBack()
{
    ViewAlpha::animate(backView_, controlsFadeMs, 0);
}

QWidget* InlinePlayerView::keyWindow() const
{
    if (Window* window = Window::current())
        return window;
    return window();
}

void InlinePlayerView::animateGeometry(qint64 ms, const QRect& to, std::function<void()> finished)
{
    // The start is the geometry at the call, so callers change the parent and set the first frame
    // beforehand. The controls are laid out again at each step.
    const QRect from = geometry();
    ClockAnimation::run(
        this, ms, ms > 0,
        [this, from, to](qreal t) {
            setGeometry(ClockAnimation::between(from, to, t));
            changeFrame();
        },
        std::move(finished));
}

// Full screen on the window: the window is portrait, so the picture is drawn turned a quarter
// turn over the whole window, with the bar along the picture's bottom, turned with it.
void InlinePlayerView::enterFullScreen(int orientation)
{
    if (released_)
        return;
    // 3 turns the picture one way, 4 the other, and any other value leaves it upright.
    quarterTurns_ = orientation == 3 ? -1 : orientation == 4 ? 1 : 0;
    const QSize screen = DeviceProfile::screenSize();
    setParent(keyWindow());
    setGeometry(0, 0, screen.width(), screen.height());
    changeFrame();
    // QWidget::setParent hides the widget, so it has to be shown again after the change of parent.
    show();
    raise();
    fullScreenBtn_->setSelected(true);
    setScreenType(FullScreen);
}

void InlinePlayerView::enterSmallWindow()
{
    if (released_)
        return;
    quarterTurns_ = 0;
    const QSize screen = DeviceProfile::screenSize();
    const double screenWidth = screen.width();
    const double screenHeight = screen.height();
    // Starts just past the right edge and slides in. On a 400 by 800 screen the frame is 200 by
    // 130 at x 400, y 670, and the animation ends at x 200.
    const QRectF frame(screenWidth, screenHeight - screenWidth * 0.5 * 0.65, screenWidth * 0.5,
                       screenWidth * 0.5 * 0.65);
    setParent(keyWindow());
    setGeometry(frame.toRect());
    changeFrame();
    show();
    raise();
    setScreenType(SmallWindow);
    animateGeometry(500, QRect(int(screenWidth - width()), y(), width(), height()), {});
}

void InlinePlayerView::returnTo(QWidget* view)
{
    if (released_ || !view)
        return;
    // The host view may be deleted during the slide, and a raw pointer would then dangle.
    QPointer<QWidget> target(view);
    if (screenType_ == SmallWindow) {
        const QSize screen = DeviceProfile::screenSize();
        // The small window first leaves over the right edge, and only then changes its parent.
        animateGeometry(300, QRect(screen.width(), y(), width(), height()), [this, target] {
            if (target)
                moveInto(target, false);
        });
        return;
    }
    moveInto(view, screenType_ == FullScreen);
}

void InlinePlayerView::moveInto(QWidget* view, bool fromFullScreen)
{
    // Worked out before setParent, while the old parent still gives the place on screen; the
    // player then starts in the new view exactly where it was seen.
    const QPoint origin = view->mapFromGlobal(mapToGlobal(QPoint(0, 0)));
    const QSize size = this->size();
    setParent(view);
    setGeometry(QRect(origin, size));
    show();
    raise();
    ViewAlpha::setAlpha(backView_, 0);
    quarterTurns_ = 0;
    // Only the way back from full screen is animated; otherwise the player takes the view's area
    // without a slide.
    animateGeometry(fromFullScreen ? 500 : 0, view->rect(), [this] {
        ViewAlpha::animate(backView_, returnFadeMs, 1, [this] {
            // A tap or a finished drag may have faded the controls meanwhile, and then there is
            // nothing to hide later.
            if (ViewAlpha::alpha(backView_) == 1)
                scheduleHandleBack();
        });
        setScreenType(Embedded);
        fullScreenBtn_->setSelected(false);
    });
}

void InlinePlayerView::release()
{
    if (released_)
        return;
    released_ = true;
    cancelHandleBack();
    if (player_) {
        // Signals are cut first so that stopping the engine cannot call back into this player. The
        // picture lets go of the engine before it is deleted.
        player_->disconnect(this);
        player_->cancelPendingSeeks();
        player_->pause();
        player_->release();
        playerLayer_->setEngine(nullptr);
        player_->deleteLater();
        player_ = nullptr;
    }
    loaderTips_->stop();
    // Put off because the caller may be inside one of this player's own signals or callbacks,
    // which must return before the widget goes.
    Dispatch::main(this, [this] {
        hide();
        setParent(nullptr);
        deleteLater();
    });
}
