#pragma once

#include "core/model/MyQuestionModel.h"

#include <QImage>
#include <QStringList>

// The publish screen's save action without its screen: builds the draft record of the clip,
// appends it to the drafts box, copies the clip to the drafts' folder, deletes the question
// file and posts "videoSavedDraft". A clip already in the box and a clip without a cover are
// refused before anything is written.
class DraftSaver {
public:
    enum class Result { Saved, AlreadyThere, NoCover, NotWritten };

    struct Clip {
        QString videoUrl;
        QString description;
        QImage cover;
        bool hasFrame = false;
        bool uploadFailed = false;
        QString activityId;
        QStringList inviteUsers;
        QStringList noticeUsers;
        MyQuestionModel question;
    };

    static Result save(const Clip& clip);

    // PNG bytes of the cover; JPEG at quality 70 when PNG gives nothing.
    static QByteArray coverBytes(const QImage& cover);
    static QByteArray jpegBytes(const QImage& cover);
};
