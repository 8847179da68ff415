#pragma once

#include "core/model/ArchivableRecord.h"
#include "platform/ui/IndexPath.h"

#include <optional>

// One of the signed-in user's own questions (asked of them, asked by them, or watched). The
// same record, archived as "questionModelInfo.plist", carries the question being answered to
// the publish screen: the file's 29 keys are the field names below.
class MyQuestionModel : public ArchivableRecord {
public:
    // clang-format off
#define MY_QUESTION_FIELDS(F)                                                                      \
    F(question_id) F(question_text) F(question_time) F(question_private) F(user_id) F(user_type)   \
    F(user_name) F(praise_time) F(user_state) F(portrait_uri) F(portrait_state) F(video_id)        \
    F(video_time) F(question_user_id) F(question_user_type) F(question_user_name)                 \
    F(question_user_state) F(answer_user_type) F(answer_user_id) F(answer_user_name)               \
    F(answer_user_state) F(answer_portrait_uri) F(answer_portrait_state) F(cover_uri)              \
    F(cover_state) F(question_state)
    // clang-format on
    LUMEKO_RECORD_FIELDS(MY_QUESTION_FIELDS)
#undef MY_QUESTION_FIELDS

    // A private question ("question_private" "1") is seen by the asker and the answerer only.
    bool isPrivate() const
    {
        return question_private == QStringLiteral("1");
    }
    // "question_private" exactly "0": a public question.
    bool isPublic() const
    {
        return question_private == QStringLiteral("0");
    }
    // "question_state": "0" waits for an answer, "10" answered, "-3" expired.
    bool isWaiting() const
    {
        return question_state == QStringLiteral("0");
    }
    bool isAnswered() const
    {
        return question_state == QStringLiteral("10");
    }
    bool isExpired() const
    {
        return question_state == QStringLiteral("-3");
    }

    // Not server values: the row of the ask-me list the record was answered from, whether it
    // is the question being answered, and its measured text height.
    std::optional<IndexPath> questionIndexPath;
    bool comefromQuestion = false;
    double cellHeight = 0;

    // The question file: written whole or not at all; reading a file that is missing or not a
    // record gives nothing.
    bool writeQuestionFile(const QString& path) const;
    static std::optional<MyQuestionModel> readQuestionFile(const QString& path);

protected:
    void encodeOtherFields(QVariantMap& archive) const override;
    void restoreOtherFields(const QVariantMap& archive) override;
};
