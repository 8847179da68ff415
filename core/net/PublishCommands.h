#pragma once

#include "core/net/CommandFailure.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>

// Registering an uploaded video with the app server: its cover and clip addresses in the object
// store, its length, and for an ordinary video the description, topic and users; for an answer
// the question it answers.
class PublishCommands {
public:
    struct VideoFields {
        QString videoUri;
        QString coverUri;
        QString durationSecond;
        QString videoNote;  // Base64 of the description's UTF-8 bytes
        QString activityId;
        QStringList inviteUsers;
        QStringList notifyUsers;
    };

    // "uploadvideo". `done` gets the whole accepted reply (the new id is "video_id" in "data").
    static void uploadVideo(const VideoFields& fields, QObject* context, std::function<void(QVariantMap)> done,
                            FailureHandler failed);
    // "uploadanswervideo", with "time" in "base": now plus 28,800 s in milliseconds.
    static void uploadAnswerVideo(const VideoFields& fields, const QString& questionId, QObject* context,
                                  std::function<void(QVariantMap)> done, FailureHandler failed);

    static QVariantMap videoInfo(const VideoFields& fields);
    static QVariantMap answerEnvelope(const VideoFields& fields, const QString& questionId, qint64 nowMs);
};
