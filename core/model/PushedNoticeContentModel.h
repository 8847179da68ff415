#pragma once

#include "core/model/ArchivableRecord.h"

// What a pushed notice is about, decoded from its content: who caused it, the comment, the
// video, the topic or the gift. Filled by key; a content that did not decode leaves it empty.
class PushedNoticeContentModel : public ArchivableRecord {
public:
// clang-format off
#define PUSHED_NOTICE_CONTENT_FIELDS(F)                                                                 \
    F(sender_id) F(sender_name) F(sender_portrait_uri) F(sender_portrait_state) F(sender_type)          \
    F(send_atme_time) F(send_attention_time) F(face_icon_uri) F(send_face_time) F(commented_id)         \
    F(commented_type) F(commented_user_id) F(commented_user_name) F(commented_user_portrait_uri)        \
    F(commented_user_type) F(comment_text) F(comment_state) F(comment_id) F(comment_time)               \
    F(comment_user_id) F(comment_user_type) F(comment_user_name) F(comment_user_portrait_uri)           \
    F(attention_state) F(send_invitation_time) F(activity_id) F(activity_name) F(gift_name)             \
    F(gift_type) F(gift_icon_uri) F(gift_id) F(send_gitf_time) F(praise_time) F(video_id)               \
    F(video_uri) F(video_cover_uri) F(video_hls_uri) F(root_cover_uri) F(root_id) F(root_type)          \
    F(root_cover_state) F(root_hls_uri) F(root_hls_state) F(root_uri) F(root_uri_state)                 \
    F(root_user_id) F(root_user_name) F(root_user_portrait_state) F(root_user_portrait_uri)             \
    F(root_user_type)
    // clang-format on
    LUMEKO_RECORD_FIELDS(PUSHED_NOTICE_CONTENT_FIELDS)
#undef PUSHED_NOTICE_CONTENT_FIELDS

    // Height of the comment line of a comment notice, in points; measured when listed.
};
