/*
 * Keeps one inline player and moves it between the row's video area and full screen, driven by
 * notifications that the player posts. Since notifications reach every host, each is first checked
 * for belonging to this player. The end of play and the close button both lead to a fade and then
 * the release, after which the next start makes a new player. The video area is looked up again at
 * each start and each return, because the row may have replaced it.
 */
#include "playback/DetailPlayerHost.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/media/MediaEngine.h"
#include "platform/ui/StatusBar.h"
#include "playback/InlinePlayerView.h"
#include "playback/PlayerButton.h"
#include "playback/ViewAlpha.h"

namespace {
constexpr int landscapeLeft = 4;
}

DetailPlayerHost::DetailPlayerHost(std::function<QWidget*()> videoArea, QObject* parent)
    : QObject(parent), videoArea_(std::move(videoArea))
{
}

DetailPlayerHost::~DetailPlayerHost()
{
    // Observing ends first, so nothing posted during the release reaches a host that is being
    // destroyed.
    stopObserving();
    releasePlayer();
}

QString DetailPlayerHost::playAddress(const QString& hlsUri, const QString& videoUri)
{
    // An HLS address counts only if it contains "http"; an empty one or a bare path falls back to
    // the video address.
    return !hlsUri.isEmpty() && hlsUri.contains("http") ? hlsUri : videoUri;
}

QString DetailPlayerHost::networkOnly(const QString& address)
{
    const QString scheme = MediaEngine::urlFromAddress(address).scheme().toLower();
    // The scheme is compared in lower case, so "HTTPS" passes too. An accepted address is returned
    // unchanged.
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ? address : QString();
}

bool DetailPlayerHost::play(const QString& address)
{
    area_ = videoArea_();
    if (!area_)
        return false;
    // An existing player is moved, not rebuilt, and `address` is then ignored. To play another
    // address, release the player first.
    if (player_)
        player_->setParent(nullptr);
    else
        player_ = new InlinePlayerView(area_->rect(), address, area_);
    player_->setParent(area_);
    player_->setGeometry(area_->rect());
    // Changing a widget's parent hides it in Qt, so it has to be shown again.
    player_->show();
    player_->raise();
    if (player_->screenType() == InlinePlayerView::SmallWindow)
        player_->returnTo(area_);
    return true;
}

void DetailPlayerHost::raiseOverVideoArea()
{
    // A player that now sits under another parent, such as in full screen, is left alone.
    if (player_ && area_ && player_->parentWidget() == area_)
        player_->raise();
}

void DetailPlayerHost::observePlayer()
{
    auto& center = NotificationCenter::shared();
    center.addObserver(this, InlinePlayerView::fullScreenBtnNotification, [this](const Notification& note) {
        if (isOwnPlayer(note))
            fullScreenChanged(qobject_cast<PlayerButton*>(note.object.value<QObject*>()));
    });
    center.addObserver(this, InlinePlayerView::finishedPlayNotification, [this](const Notification& note) {
        if (isOwnPlayer(note))
            playFinished();
    });
    center.addObserver(this, InlinePlayerView::closeVideoNotification, [this](const Notification& note) {
        if (isOwnPlayer(note))
            fadeOutPlayer();
    });
}

bool DetailPlayerHost::isOwnPlayer(const Notification& note) const
{
    // Every host hears every player: one that names another player (or its button) is not ours;
    // one that names no player at all is taken as ours.
    const QVariant poster = note.userInfo.value(InlinePlayerView::playerKey);
    if (poster.isValid())
        return poster.value<QObject*>() == player_.data();
    QObject* from = note.object.value<QObject*>();
    if (!from)
        return true;
    // The poster may be the player or something inside it, such as its full screen button, so the
    // search climbs through the parents.
    for (QObject* up = from; up; up = up->parent())
        if (up == player_)
            return true;
    return false;
}

void DetailPlayerHost::stopObserving()
{
    NotificationCenter::shared().removeObserver(this);
}

void DetailPlayerHost::fullScreenChanged(PlayerButton* button)
{
    if (!player_)
        return;
    // A missing button, or a poster that is not a PlayerButton, is treated as leaving full screen.
    if (button && button->isSelected()) {
        StatusBar::setHidden(true);
        player_->enterFullScreen(landscapeLeft);
    } else {
        StatusBar::setHidden(false);
        returnIntoRow();
    }
}

void DetailPlayerHost::playFinished()
{
    // A player that ends in full screen goes back into the row first, so that the fade happens
    // there and the status bar is visible again.
    if (player_ && player_->screenType() == InlinePlayerView::FullScreen) {
        returnIntoRow();
        StatusBar::setHidden(false);
    }
    fadeOutPlayer();
}

void DetailPlayerHost::returnIntoRow()
{
    area_ = videoArea_();
    if (player_ && area_)
        player_->returnTo(area_);
    // Sent even when there is no area to return to, so the row is redrawn in any case.
    Q_EMIT returnedIntoRow();
}

void DetailPlayerHost::fadeOutPlayer()
{
    QPointer<InlinePlayerView> player = player_;
    if (!player)
        return;
    ViewAlpha::animate(player, playerFadeMs, 0, [this, player]() {
        // The player may be released or replaced during the 300 ms fade. Only the one that was
        // faded, and is still the current one, is released.
        if (player && player == player_)
            releasePlayer();
    });
}

void DetailPlayerHost::releasePlayer()
{
    if (!player_)
        return;
    InlinePlayerView* player = player_;
    // Cleared before the release, so that a call arriving meanwhile finds no player and cannot
    // release it twice.
    player_.clear();
    player->release();
}
