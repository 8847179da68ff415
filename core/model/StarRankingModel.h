#pragma once

#include "core/model/ArchivableRecord.h"

// One star of the Q&A star ranking.
class StarRankingModel : public ArchivableRecord {
public:
    // clang-format off
#define STAR_RANKING_FIELDS(F)                                                                     \
    F(user_id) F(user_name) F(answer_authentic) F(user_note) F(user_state) F(user_type)            \
    F(portrait_uri) F(answer_total) F(play_total) F(portrait_state) F(question_total)
    // clang-format on
    LUMEKO_RECORD_FIELDS(STAR_RANKING_FIELDS)
#undef STAR_RANKING_FIELDS
};
