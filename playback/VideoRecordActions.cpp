/*
 * Turns a like, a follow or a play into a server command and, once accepted, into a change of the
 * shared record. The three public calls go through send(), which pairs the command with a record
 * write and an answer method. On acceptance the write runs first, so whoever hears recordChanged()
 * reads the new values. The callbacks hold the record by shared pointer and the buttons are held
 * weakly.
 */
#include "playback/VideoRecordActions.h"

#include "core/model/VideoListModel.h"
#include "core/net/FollowCommands.h"
#include "core/net/LikeCommands.h"
#include "core/net/VideoCommands.h"
#include "core/ui/LoadingButton.h"
#include "helpers/SharedHelpers.h"

#include <QAbstractButton>

VideoRecordActions::VideoRecordActions(QObject* parent) : QObject(parent) {}

void VideoRecordActions::like(std::shared_ptr<VideoListModel> record, QAbstractButton* button)
{
    button->setEnabled(false);
    likeButton_ = button;
    sendPraise(std::move(record));
}

void VideoRecordActions::follow(std::shared_ptr<VideoListModel> record, LoadingButton* button)
{
    button->startLoading();
    followButton_ = button;
    sendFollow(std::move(record));
}

// Sent without a context: the record outlives the screen, so `write` runs on an accepted reply
// even when this object has gone with its screen; `answered` runs only while it lives.
void VideoRecordActions::send(const Sender& sender, std::function<void()> write, Answer answered)
{
    // Turns null when this object is destroyed, which is how a late reply knows to skip the answer
    // method.
    QPointer<VideoRecordActions> self(this);
    sender(
        [self, write, answered]() {
            write();
            if (self)
                (self->*answered)(std::nullopt);
        },
        [self, answered](const CommandFailure& failure) {
            if (self)
                (self->*answered)(failure);
        });
}

void VideoRecordActions::sendPraise(std::shared_ptr<VideoListModel> record)
{
    // Read once at sending, so the command and the write agree on the direction: a liked video
    // with 10 likes is sent as an unlike and becomes unliked with 9.
    const bool liked = record->isLiked();
    const QString videoId = record->video_id.text();
    send([videoId, liked](auto done, auto failed) { LikeCommands::setLiked(videoId, !liked, nullptr, done, failed); },
         [record, liked]() {
             record->setLiked(!liked);
             record->praise_count = QString::number(record->praise_count.integerValue() + (liked ? -1 : 1));
         },
         &VideoRecordActions::likeAnswered);
}

void VideoRecordActions::sendFollow(std::shared_ptr<VideoListModel> record)
{
    const bool follow = !record->isFollowed();
    const QString userId = record->upload_user_id.text();
    send([userId, follow](auto done,
                          auto failed) { FollowCommands::setFollowing(userId, follow, nullptr, done, failed); },
         [record]() { record->setFollowed(!record->isFollowed()); }, &VideoRecordActions::followAnswered);
}

void VideoRecordActions::countPlay(std::shared_ptr<VideoListModel> record)
{
    const QString videoId = record->video_id.text();
    send([videoId](auto done, auto failed) { VideoCommands::addPlayCount(videoId, nullptr, done, failed); },
         [record]() { record->play_total = QString::number(record->play_total.integerValue() + 1); },
         &VideoRecordActions::playCounted);
}

void VideoRecordActions::likeAnswered(const std::optional<CommandFailure>& failure)
{
    // Freed after success, refusal and lost request alike; otherwise one failure would leave the
    // button dead. The pointer is null if the button went first.
    if (likeButton_)
        likeButton_->setEnabled(true);
    if (!failure)
        Q_EMIT recordChanged();
    else if (failure->refused())
        SharedHelpers::showMessage(failure->text);
}

void VideoRecordActions::followAnswered(const std::optional<CommandFailure>& failure)
{
    if (failure && failure->refused())
        SharedHelpers::showMessage(failure->text);
    // Loading ends before recordChanged() is emitted, so the redraw finds the button already
    // settled. The argument is true for a failure.
    if (followButton_)
        followButton_->stopLoading(failure.has_value());
    if (!failure)
        Q_EMIT recordChanged();
}

void VideoRecordActions::playCounted(const std::optional<CommandFailure>& failure)
{
    if (!failure)
        Q_EMIT recordChanged();
}
