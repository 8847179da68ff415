#pragma once

#include <QByteArray>
#include <QStringList>

// What one publish hands the uploader: the cover as JPEG bytes, the clip's path and length,
// and the command's own fields (an ordinary video's description, topic and users, or the
// question an answer answers).
struct UploadParameters {
    QString command;  // "uploadvideo" or "uploadanswervideo"
    QByteArray imageData;
    QString videoPath;
    QString videoSecond;
    QString videoNote;  // Base64 of the description's UTF-8 bytes
    QString activityId;
    QStringList inviteUsers;
    QStringList notifyUsers;
    QString questionId;

    bool isAnswer() const { return command == QLatin1String("uploadanswervideo"); }
};
