#pragma once

#include "core/model/ArchivableRecord.h"

// One topic invitation on a video: the sender invited the receiver to join the topic.
class TopicInvitationModel : public ArchivableRecord {
public:
#define TOPIC_INVITATION_FIELDS(F)                                                                                     \
    F(activity_id)                                                                                                     \
    F(activity_name) F(sender_id) F(sender_name) F(recever_id) F(receiver_name) F(sender_type) F(receiver_type)
    LUMEKO_RECORD_FIELDS(TOPIC_INVITATION_FIELDS)
#undef TOPIC_INVITATION_FIELDS
};
