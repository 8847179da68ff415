#pragma once

#include "core/model/ArchivableRecord.h"
#include "core/model/TopicInvitationModel.h"

#include <QList>
#include <optional>

class VideoListModel;

// One video as "getvideoinfo" describes it for the detail screen. Filled by key; a key the reply
// lacks stays without a value, and so does the feed item field it would have set.
class VideoInfoModel : public ArchivableRecord {
public:
// clang-format off
#define VIDEO_INFO_FIELDS(F)                                                                       \
    F(video_state) F(video_note) F(cover_uri) F(upload_user_id) F(video_id) F(video_uri)           \
    F(upload_time) F(upload_user_name) F(upload_user_type) F(play_total) F(upload_user_portrait_uri) \
    F(hls_uri) F(praise_state) F(praise_count) F(gift_count) F(attention_state) F(shared_tag_text)
    // clang-format on
    LUMEKO_RECORD_FIELDS(VIDEO_INFO_FIELDS)
#undef VIDEO_INFO_FIELDS

    // The server's flags are texts: a like or a follow counts only for exactly "true".
    bool isLiked() const
    {
        return praise_state.isTrue();
    }
    bool isFollowed() const
    {
        return attention_state.isTrue();
    }
    // What the server accepted, written back as it would send it.
    void setLiked(bool liked)
    {
        praise_state = RecordValue::flag(liked);
    }
    void setFollowed(bool followed)
    {
        attention_state = RecordValue::flag(followed);
    }

    // The topic invitations, when the reply lists them.
    std::optional<QList<TopicInvitationModel>> invitations;

    static VideoInfoModel fromData(const QVariantMap& data);

    // A state of 9 or lower: the video is gone or not yet public, and the state says which.
    bool isShowable() const
    {
        return video_state.integerValue() > 9;
    }
    // What the feed item the detail screen was opened with learns from this description (an
    // HLS address that is missing, null or the text "null" becomes empty).
    void applyTo(VideoListModel& item) const;
};
