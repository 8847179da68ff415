/*
 * Turns the fields of an uploaded clip into an "uploadvideo" or "uploadanswervideo" envelope and
 * sends it through one shared helper. Both start from the same three media fields; the ordinary
 * video then adds its note and optional lists, the answer its question id and a shifted time.
 */
#include "core/net/PublishCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "platform/foundation/Clock.h"

namespace {
void sendForReply(QVariantMap envelope, QObject* context, std::function<void(QVariantMap)> done, FailureHandler failed)
{
    // The parser returns the reply as it is, so `done` receives the whole map rather than a
    // record.
    CommandCall::send<QVariantMap>(
        std::move(envelope), [](const QVariantMap& reply) { return reply; }, context, std::move(done),
        std::move(failed));
}

QVariantMap commonInfo(const PublishCommands::VideoFields& fields)
{
    return {{"video_uri", fields.videoUri}, {"duration_second", fields.durationSecond}, {"cover_uri", fields.coverUri}};
}
}

QVariantMap PublishCommands::videoInfo(const VideoFields& fields)
{
    QVariantMap info = commonInfo(fields);
    info.insert("video_note", fields.videoNote);
    // From here on, empty fields are left out, whereas the note above goes in even when empty.
    if (!fields.activityId.isEmpty())
        info.insert("activity_id", fields.activityId);
    if (!fields.inviteUsers.isEmpty())
        info.insert("invite_user", fields.inviteUsers);
    if (!fields.notifyUsers.isEmpty())
        info.insert("notify_user", fields.notifyUsers);
    return info;
}

QVariantMap PublishCommands::answerEnvelope(const VideoFields& fields, const QString& questionId, qint64 nowMs)
{
    // With nowMs 1,000 the sum is 28,801,000, sent as a string.
    constexpr qint64 shiftMs = 28800 * 1000LL;
    QVariantMap info = commonInfo(fields);
    info.insert("question_id", questionId);
    QVariantMap envelope = Envelope::make(QStringLiteral("uploadanswervideo"), info);
    // toMap() gives a copy, so the changed base has to be inserted again or the new "time" would
    // be lost.
    QVariantMap base = envelope.value("base").toMap();
    base.insert("time", QString::number(nowMs + shiftMs));
    envelope.insert("base", base);
    return envelope;
}

void PublishCommands::uploadVideo(const VideoFields& fields, QObject* context, std::function<void(QVariantMap)> done,
                                  FailureHandler failed)
{
    sendForReply(Envelope::make(QStringLiteral("uploadvideo"), videoInfo(fields)), context, std::move(done),
                 std::move(failed));
}

void PublishCommands::uploadAnswerVideo(const VideoFields& fields, const QString& questionId, QObject* context,
                                        std::function<void(QVariantMap)> done, FailureHandler failed)
{
    sendForReply(answerEnvelope(fields, questionId, Clock::current().now().toMSecsSinceEpoch()), context,
                 std::move(done), std::move(failed));
}
