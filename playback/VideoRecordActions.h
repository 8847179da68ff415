#pragma once

#include "core/net/CommandFailure.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class LoadingButton;
class QAbstractButton;
class VideoListModel;

// Like, follow and play count of the video on the detail screen. Their answers are written into
// the opener's record even when the screen has closed in the meantime, so the list shows them;
// only the buttons and the redraw wait for the screen (this object goes with it).
class VideoRecordActions : public QObject {
    Q_OBJECT
public:
    explicit VideoRecordActions(QObject* parent = nullptr);

    // Likes or unlikes the video; the button takes no taps until the answer.
    void like(std::shared_ptr<VideoListModel> record, QAbstractButton* button);
    // Follows or unfollows the uploader; the button shows its loading state until the answer.
    void follow(std::shared_ptr<VideoListModel> record, LoadingButton* button);
    // One more play; failures are silent.
    void countPlay(std::shared_ptr<VideoListModel> record);

Q_SIGNALS:
    // The record took an accepted change: the info row is to be redrawn.
    void recordChanged();

private:
    // `reply` is empty after a transport failure.
    // Told nothing when the server accepted, else why not.
    using Answer = void (VideoRecordActions::*)(const std::optional<CommandFailure>& failure);
    // Sends one command with the two callbacks.
    using Sender = std::function<void(std::function<void()> done, FailureHandler failed)>;

    void send(const Sender& sender, std::function<void()> write, Answer answered);
    void sendPraise(std::shared_ptr<VideoListModel> record);
    void sendFollow(std::shared_ptr<VideoListModel> record);
    void likeAnswered(const std::optional<CommandFailure>& failure);
    void followAnswered(const std::optional<CommandFailure>& failure);
    void playCounted(const std::optional<CommandFailure>& failure);

    QPointer<QAbstractButton> likeButton_;
    QPointer<LoadingButton> followButton_;
};
