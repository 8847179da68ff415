#pragma once

#include "core/model/ArchivableRecord.h"

// One gift: a catalogue row of "giftspecification" or a received-gift row of
// "giftreceivedbyvideo". Filled by key; keys it lacks are ignored.
class GiftModel : public ArchivableRecord {
public:
// clang-format off
#define EMOJI_MODEL_FIELDS(F)                                                                      \
    F(face_id) F(face_name) F(face_type) F(icon_role) F(icon_state) F(icon_uri) F(bigIcon_uri)      \
    F(gift_id) F(gift_name) F(gift_type) F(gift_icon_uri) F(sender_id) F(sender_name)              \
    F(sender_portrait_uri) F(send_gift_time) F(sender_fans_count) F(sender_note)                  \
    F(remain_count) F(sender_attention_state) F(sender_type)
    // clang-format on
    LUMEKO_RECORD_FIELDS(EMOJI_MODEL_FIELDS)
#undef EMOJI_MODEL_FIELDS

    bool isSenderFollowed() const
    {
        return sender_attention_state.isTrue();
    }
    // A follow change the server accepted, written back as it would send it.
    void setSenderFollowed(bool followed)
    {
        sender_attention_state = RecordValue::flag(followed);
    }

    // The gift a card shows picked; the card's own mark, which the server never sees.
    bool isPicked() const
    {
        return picked_;
    }
    void setPicked(bool picked)
    {
        picked_ = picked;
    }

private:
    bool picked_ = false;
};
