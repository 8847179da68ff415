#pragma once

#include "playback/InlinePlayerView.h"

#include <QObject>
#include <QPointer>
#include <functional>

class PlayerButton;
struct Notification;
class QWidget;

// The inline player of the detail screen: started over the info row's video area, taken full
// screen and back by its own buttons, faded out and released at the end of play, on its close
// button and when the screen goes. A new player is made for each start from none; other
// players' announcements are ignored.
class DetailPlayerHost : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 playerFadeMs = 300;

    // `videoArea` gives the info row's video area as it is now; the row may have been redrawn
    // since the last start.
    explicit DetailPlayerHost(std::function<QWidget*()> videoArea, QObject* parent = nullptr);
    ~DetailPlayerHost() override;

    // The HLS address when it is one, else the plain video address.
    static QString playAddress(const QString& hlsUri, const QString& videoUri);
    // A media address from the server as the player may open it: http(s) only. Anything else
    // (a local file, another scheme) becomes no address, an item that never plays.
    static QString networkOnly(const QString& address);

    InlinePlayerView* player() const { return player_; }
    // Puts the player over the video area, made for `address` when none plays. False when there
    // is no video area to play in.
    bool play(const QString& address);
    // Keeps the player in front of its video area after a redraw of the row.
    void raiseOverVideoArea();
    // The player's announcements (full screen, end of play, close) are heard while observing.
    void observePlayer();
    void stopObserving();
    void releasePlayer();

Q_SIGNALS:
    // The player went back into the row: the row is to be redrawn.
    void returnedIntoRow();

private:
    bool isOwnPlayer(const Notification& note) const;
    void fullScreenChanged(PlayerButton* button);
    void playFinished();
    void returnIntoRow();
    void fadeOutPlayer();

    std::function<QWidget*()> videoArea_;
    QPointer<InlinePlayerView> player_;
    QPointer<QWidget> area_;
};
