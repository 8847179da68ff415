#pragma once

#include "core/model/CustomCoding.h"

// One topic invitation on a video: the sender invited the receiver to join the topic.
class SendAndReciveModel : public CustomCoding {
public:
#define SEND_AND_RECIVE_FIELDS(F)                                                                  \
    F(activity_id) F(activity_name) F(sender_id) F(sender_name) F(recever_id) F(receiver_name)     \
    F(sender_type) F(receiver_type)
    LUMEKO_RECORD_FIELDS(SEND_AND_RECIVE_FIELDS)
#undef SEND_AND_RECIVE_FIELDS
};
