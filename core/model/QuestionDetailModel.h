#pragma once

#include "core/model/ArchivableRecord.h"

// The detail of one answered question, as "getquestioninfo" gives it.
class QuestionDetailModel : public ArchivableRecord {
public:
    // clang-format off
#define QUESTION_DETAIL_FIELDS(F)                                                                  \
    F(question_portrait_uri) F(question_text) F(question_user_name) F(question_user_type)          \
    F(question_price) F(question_id) F(question_user_id) F(answer_user_name)                       \
    F(answer_portrait_uri) F(answer_user_type) F(answer_user_id) F(answer_gender) F(answer_total)  \
    F(play_total) F(answer_note) F(answer_authentic) F(video_price) F(video_time) F(video_uri)     \
    F(video_id) F(answer_observed_total) F(cover_uri) F(observe_state) F(question_private)         \
    F(hls_uri)
    // clang-format on
    LUMEKO_RECORD_FIELDS(QUESTION_DETAIL_FIELDS)
#undef QUESTION_DETAIL_FIELDS

    // A private question ("question_private" "1") is seen by the asker and the answerer only.
    bool isPrivate() const
    {
        return question_private == QStringLiteral("1");
    }
    // "answer_gender" "1": the answerer is a man; anything else a woman.
    bool isAnswererMale() const
    {
        return answer_gender == QStringLiteral("1");
    }
    // "observe_state" exactly "0": the viewer has not paid to watch the answer yet.
    bool isUnwatched() const
    {
        return observe_state == QStringLiteral("0");
    }
    // A payment to watch went through: "1", as the server then sends it.
    void setWatchable(bool watchable)
    {
        observe_state = watchable ? QStringLiteral("1") : QStringLiteral("0");
    }
};
