#pragma once

#include "core/model/ArchivableRecord.h"

// One stored notice, filled by key from the decoded payload's "data".
class ReceivedNoticeModel : public ArchivableRecord {
public:
// clang-format off
#define PUSH_NOTIFICATION_FIELDS(F)                                                                \
    F(msg_id) F(sender_id) F(sender_name) F(sender_type) F(sender_portrait_uri) F(sender_portrait_state) \
    F(qiniu_web_image_base) F(video_id) F(video_uri) F(video_state) F(video_cover_uri) F(video_cover_state) \
    F(praise_time) F(send_invitation_time) F(systemContent) F(question_id) F(question_text)        \
    F(question_private) F(question_time)
    // clang-format on
    LUMEKO_RECORD_FIELDS(PUSH_NOTIFICATION_FIELDS)
#undef PUSH_NOTIFICATION_FIELDS
};
