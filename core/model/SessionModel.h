#pragma once

#include "core/model/ArchivableRecord.h"

// The signed-in user's credentials and object-store settings, as the login replies give them.
class SessionModel : public ArchivableRecord {
public:
// clang-format off
#define SESSION_MODEL_FIELDS(F)                                                                      \
    F(lumeko_token) F(qiniu_upload_icon_token) F(qiniu_upload_image_token) F(qiniu_upload_video_token) \
    F(qiniu_web_icon_base) F(qiniu_web_image_base) F(qiniu_web_video_base) F(getui_alias) F(user_type) \
    F(user_name) F(rong_token) F(rong_user_id) F(user_id) F(answer_droit)
    // clang-format on
    LUMEKO_RECORD_FIELDS(SESSION_MODEL_FIELDS)
#undef SESSION_MODEL_FIELDS

    // "answer_droit" "0": the signed-in user may not answer paid questions.
    bool refusesQuestions() const
    {
        return answer_droit == QStringLiteral("0");
    }
};
