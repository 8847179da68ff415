#pragma once

#include "core/model/ArchivableRecord.h"
#include "core/model/MyQuestionModel.h"

#include <QDateTime>
#include <QStringList>

// One draft of the drafts box: a clip saved instead of published, or whose upload failed, as
// kept in "videoModel.plist". Every field archives under its own name; a field missing from
// the file reads as empty text or NO. Flags are booleans, `recordDate` is seconds since
// 1970 (with the 28,800-s shift below), `imgDate` the cover's bytes, the user lists are lists
// of ids, and `question_indexPath` is [section, row].
class DraftModel : public ArchivableRecord {
public:
// clang-format off
#define DRAFT_FIELDS(F)                                                                            \
    F(fileURL) F(videoDescribe) F(dateStr) F(imgDate) F(activeId) F(fileName) F(question_id)       \
    F(question_text) F(fromQuestion) F(recordDate) F(failedUpload) F(isVIP) F(inviteUsers)          \
    F(noticeUsers) F(videoId) F(question_time) F(question_private) F(question_indexPath)
    // clang-format on
    LUMEKO_RECORD_FIELDS(DRAFT_FIELDS)
#undef DRAFT_FIELDS

    // Record dates and the age test both add this to the moment they use, so the age is the
    // true time that passed.
    static constexpr qint64 shiftSeconds = 28800;

    // The record date of a draft saved at `savedAt`: that moment plus the shift; for an answer
    // draft, the question's time instead ("yyyy-MM-dd HH:mm:ss", its first 19 characters, in
    // the server's zone, UTC+8). A question time that does not read ages the draft from its saving.
    static QDateTime recordDateFor(bool fromQuestion, const QString& questionTime, const QDateTime& savedAt);

    QDateTime recordDateTime() const;
    void setRecordDateTime(const QDateTime& date);
    // Hours since the record date; NaN without one.
    double ageInHours(const QDateTime& now) const;
    // Older than 47 hours for a star's answer, 48 hours otherwise (exactly 48.0 is kept). A
    // draft without a record date never expires.
    bool isExpired(const QDateTime& now) const;

    // The question an answer draft answers: its id, time, text and place in the question list.
    void takeQuestion(const MyQuestionModel& question);

    QStringList inviteUserIds() const
    {
        return idList(inviteUsers);
    }
    QStringList noticeUserIds() const
    {
        return idList(noticeUsers);
    }

private:
    static QStringList idList(const RecordValue& value);
};
