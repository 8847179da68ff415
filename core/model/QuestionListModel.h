#pragma once

#include "core/model/ArchivableRecord.h"

#include <QList>
#include <memory>

// One answered question as the Q&A lists hand it around (the featured and new lists, a
// person's answers): who asked and who answered, the answer video's cover and onlooker count,
// and whether the signed-in user has paid to watch it. The lists share their records with the
// detail screens they open.
class QuestionListModel : public ArchivableRecord {
public:
    // clang-format off
#define QUESTION_LIST_FIELDS(F)                                                                    \
    F(question_id) F(question_private) F(video_price) F(question_text) F(question_time)            \
    F(question_user_id) F(question_user_type) F(question_user_name) F(question_user_state)         \
    F(answer_user_id) F(answer_user_type) F(answer_user_name) F(answer_user_state)                 \
    F(answer_portrait_uri) F(answer_portrait_state) F(video_id) F(cover_uri) F(video_time)         \
    F(play_total) F(observe_state) F(answer_authentic)
    // clang-format on
    LUMEKO_RECORD_FIELDS(QUESTION_LIST_FIELDS)
#undef QUESTION_LIST_FIELDS

    // A private question ("question_private" "1") is seen by the asker and the answerer only.
    bool isPrivate() const
    {
        return question_private == QStringLiteral("1");
    }
    // "observe_state" exactly "1": the viewer may watch the answer.
    bool isWatchable() const
    {
        return observe_state == QStringLiteral("1");
    }
    // A payment to watch went through: "1", as the server then sends it.
    void setWatchable(bool watchable)
    {
        observe_state = watchable ? QStringLiteral("1") : QStringLiteral("0");
    }
};

using QuestionItems = QList<std::shared_ptr<QuestionListModel>>;
