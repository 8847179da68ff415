/*
 * Builds a video's description from reply data and copies it onto a feed item, overwriting the
 * item's fields even where the reply had no value.
 */
#include "core/model/VideoInfoModel.h"

#include "core/model/VideoListModel.h"

VideoInfoModel VideoInfoModel::fromData(const QVariantMap& data)
{
    VideoInfoModel info;
    info.setValuesForKeysWithDictionary(data);
    info.invitations = VideoListModel::invitationsIn(data);
    return info;
}

void VideoInfoModel::applyTo(VideoListModel& item) const
{
    // For these two, text() turns a missing value into an empty text, while the plain copies below
    // pass it on as missing.
    item.cover_uri = cover_uri.text();
    item.upload_user_id = upload_user_id.text();
    item.upload_time = upload_time;
    item.upload_user_name = upload_user_name;
    item.user_type = upload_user_type;
    item.play_total = play_total;
    item.upload_user_portrait_uri = upload_user_portrait_uri;
    const QVariant& hls = hls_uri.variant();
    const QString hlsText = hls_uri.text();
    item.hls_uri = (!hls.isValid() || hls.isNull() || hlsText == QLatin1String("null")) ? QString() : hlsText;
    item.praise_state = praise_state;
    item.praise_count = praise_count;
    item.gift_count = gift_count;
    item.attention_state = attention_state;
    item.shared_tag_text = shared_tag_text;
    // Without the reply's list the item keeps its pairs; an empty list clears them.
    if (invitations)
        item.senAndReArray = *invitations;
}
