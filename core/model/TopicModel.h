#pragma once

#include "core/model/ArchivableRecord.h"

// One special topic as the topic screens receive it: its names, pictures and counts, and the
// sponsor shown in the topic page's header. Filled from a server map by key and never stored;
// the list's counts and the header's counts are separate fields.
class TopicModel : public ArchivableRecord {
public:
    // clang-format off
#define TOPIC_FIELDS(F)                                                                            \
    F(activity_id) F(activity_name) F(activity_note) F(icon_uri) F(player_count) F(video_count)    \
    F(activity_detail_note) F(activity_detail_uri) F(activity_player_count) F(activity_video_count) \
    F(activity_sponsor_gender) F(activity_sponsor_icon) F(activity_sponsor_id)                     \
    F(activity_sponsor_nickname) F(activity_cover_uri)
    LUMEKO_RECORD_FIELDS(TOPIC_FIELDS)
#undef TOPIC_FIELDS
    // clang-format on

    // The laid-out height of the description in the topic page's header; not a server value.
    float descriptionHeight = 0;
};
