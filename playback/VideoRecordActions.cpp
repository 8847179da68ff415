#include "playback/VideoRecordActions.h"

#include "helpers/SharedHelpers.h"
#include "core/model/VideoListModel.h"
#include "core/net/Envelope.h"
#include "core/net/RequestService.h"
#include "core/net/ServerReply.h"
#include "core/ui/LoadingButton.h"
#include "playback/PlaybackCommand.h"

#include <QAbstractButton>

namespace {
QString flipped(const RecordValue& state)
{
    return state == QStringLiteral("true") ? QStringLiteral("false") : QStringLiteral("true");
}
}

VideoRecordActions::VideoRecordActions(QObject* parent) : QObject(parent)
{
}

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
void VideoRecordActions::send(const QVariantMap& envelope, std::function<void()> write, Answer answered)
{
    QPointer<VideoRecordActions> self(this);
    RequestService::instance().send(
        envelope,
        [self, write, answered](const QVariantMap& reply) {
            if (ServerReply::isSuccess(reply))
                write();
            if (self)
                (self->*answered)(reply);
        },
        [self, answered](const QString&) {
            if (self)
                (self->*answered)(std::nullopt);
        });
}

void VideoRecordActions::sendPraise(std::shared_ptr<VideoListModel> record)
{
    const bool liked = record->praise_state == QStringLiteral("true");
    const QVariantMap info{{"action_mark", liked ? "false" : "true"}, {"video_id", record->video_id.text()}};
    send(PlaybackCommand::envelope("praisevideodo", info), [record, liked]() {
        record->praise_state = liked ? "false" : "true";
        record->praise_count = QString::number(record->praise_count.integerValue() + (liked ? -1 : 1));
    }, &VideoRecordActions::likeAnswered);
}

void VideoRecordActions::sendFollow(std::shared_ptr<VideoListModel> record)
{
    const QVariantMap info{{"action_mark", flipped(record->attention_state)},
                           {"user_id", record->upload_user_id.text()}};
    send(PlaybackCommand::envelope("attentiondo", info),
         [record]() { record->attention_state = flipped(record->attention_state); },
         &VideoRecordActions::followAnswered);
}

void VideoRecordActions::countPlay(std::shared_ptr<VideoListModel> record)
{
    // Counted for anybody, so no session token goes with it.
    const QVariantMap info{
        {"video_statistic", QVariantList{QVariantMap{{"video_id", record->video_id.text()}, {"play_count", "1"}}}}};
    const QVariantMap envelope = Envelope::make("addvideoplaycount", info, Envelope::Token::None);
    send(envelope, [record]() { record->play_total = QString::number(record->play_total.integerValue() + 1); },
         &VideoRecordActions::playCounted);
}

void VideoRecordActions::likeAnswered(const std::optional<QVariantMap>& reply)
{
    if (likeButton_)
        likeButton_->setEnabled(true);
    if (!reply)
        return;
    if (ServerReply::isSuccess(*reply))
        Q_EMIT recordChanged();
    else
        SharedHelpers::showMessage(ServerReply::errtext(*reply));
}

void VideoRecordActions::followAnswered(const std::optional<QVariantMap>& reply)
{
    const bool accepted = reply && ServerReply::isSuccess(*reply);
    if (reply && !accepted)
        SharedHelpers::showMessage(ServerReply::errtext(*reply));
    if (followButton_)
        followButton_->stopLoading(!accepted);
    if (accepted)
        Q_EMIT recordChanged();
}

void VideoRecordActions::playCounted(const std::optional<QVariantMap>& reply)
{
    if (reply && ServerReply::isSuccess(*reply))
        Q_EMIT recordChanged();
}
