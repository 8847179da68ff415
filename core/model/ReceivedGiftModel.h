#pragma once

#include "core/model/ArchivableRecord.h"

// One gift the signed-in user's videos received, as "giftreceived" lists it. Filled by key;
// keys it lacks are ignored.
class ReceivedGiftModel : public ArchivableRecord {
public:
// clang-format off
#define RECEIVE_GIFT_FIELDS(F)                                                                     \
    F(sender_user_id) F(gift_id) F(gift_icon_uri) F(video_id) F(video_cover_uri)                  \
    F(sender_portrait_uri) F(sender_name) F(send_gift_time) F(gift_name) F(video_uri)              \
    F(video_state) F(sender_type)
    // clang-format on
    LUMEKO_RECORD_FIELDS(RECEIVE_GIFT_FIELDS)
#undef RECEIVE_GIFT_FIELDS
};
