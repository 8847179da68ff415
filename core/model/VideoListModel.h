#pragma once

#include "core/model/ArchivableRecord.h"
#include "core/model/TopicInvitationModel.h"

#include <QList>
#include <memory>
#include <optional>

// The feed item: one video, special topic or paid question as every video, topic and question
// list gives it. Lists share their items with the screens they open (std::shared_ptr), so what
// the detail screen learns shows in the list on its next redraw.
class VideoListModel : public ArchivableRecord {
public:
// clang-format off
#define VIDEO_LIST_FIELDS(F)                                                                       \
    F(cover_uri) F(duration_second) F(portrait_uri) F(upload_user_portrait_uri) F(upload_time)     \
    F(user_id) F(user_name) F(user_type) F(video_id) F(video_uri) F(hls_uri) F(face_count)         \
    F(video_note) F(upload_user_id) F(upload_user_name) F(element_type) F(video_count)             \
    F(fans_count) F(hot_count) F(face_icon_uri) F(video_cover_uri) F(face_id) F(face_name)         \
    F(attention_state) F(invite_state) F(send_face_time) F(inviter_id) F(inviter_name)             \
    F(activity_name) F(activity_id) F(send_time) F(shared_tag_text)
// clang-format on
// clang-format off
#define VIDEO_LIST_MORE_FIELDS(F)                                                                  \
    F(praise_count) F(praise_state) F(gift_count) F(comment_count) F(play_total) F(activity_note)  \
    F(background_color) F(question_text) F(question_id) F(answer_user_id) F(answer_user_type)      \
    F(answer_user_name) F(answer_portrait_uri) F(video_time) F(observe_state) F(answer_authentic)  \
    F(question_private)
// clang-format on
// clang-format off
#define VIDEO_LIST_ALL_FIELDS(F) VIDEO_LIST_FIELDS(F) VIDEO_LIST_MORE_FIELDS(F)
    // clang-format on
    LUMEKO_RECORD_FIELDS(VIDEO_LIST_ALL_FIELDS)
#undef VIDEO_LIST_ALL_FIELDS
#undef VIDEO_LIST_MORE_FIELDS
#undef VIDEO_LIST_FIELDS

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
    // A private question ("question_private" "1") is seen by the asker and the answerer only.
    bool isPrivate() const
    {
        return question_private == QStringLiteral("1");
    }

    // The video's topic invitations; never absent, screens clear it and append to it.
    QList<TopicInvitationModel> senAndReArray;
    // The height a list measured for the item's text, so it measures once per load. Not a
    // server value.
    float cellHeight = 0;

    enum class Kind { Video, SpecialTopic, Question };
    // "1" a video, "2" a special topic, anything else (the server sends "3") a question.
    Kind kind() const;
    // What a player opens: the HLS stream when its address is a web address, else the file.
    QString playAddress() const;

    // Replaces the invitation pairs with those of the map's "invite_result" list; a map
    // without that list leaves the pairs as they are.
    void takeInvitations(const QVariantMap& map);
    // The invitation pairs of the map's "invite_result" list; nothing when the map has no such list.
    static std::optional<QList<TopicInvitationModel>> invitationsIn(const QVariantMap& map);

    // One item per map of the reply's "data"."page_result", in reply order.
    static QList<std::shared_ptr<VideoListModel>> pageItems(const QVariantMap& reply);

protected:
    void encodeOtherFields(QVariantMap& archive) const override;
    void restoreOtherFields(const QVariantMap& archive) override;
};
