#include "playback/VideoInfoLoader.h"

#include "helpers/SharedHelpers.h"
#include "core/model/VideoListModel.h"
#include "core/net/RequestService.h"
#include "core/net/ServerReply.h"
#include "playback/PlaybackCommand.h"

VideoInfoLoader::VideoInfoLoader(QObject* parent) : QObject(parent)
{
}

void VideoInfoLoader::load(std::shared_ptr<VideoListModel> record)
{
    QVariantMap info;
    if (!record->video_id.isEmpty())
        info.insert("video_id", record->video_id.text());
    RequestService::instance().send(
        PlaybackCommand::envelope("getvideoinfo", info),
        [this, record](const QVariantMap& reply) { takeReply(*record, reply); }, [](const QString&) {}, this);
}

void VideoInfoLoader::takeReply(VideoListModel& record, const QVariantMap& reply)
{
    const QString status = ServerReply::statusText(reply);
    if (status == QLatin1String("-1"))
        return SharedHelpers::showMessage(QStringLiteral("该视频已删除"));
    if (status != QLatin1String("0"))
        return SharedHelpers::showMessage(ServerReply::errtext(reply));
    const QVariantMap data = ServerReply::data(reply);
    if (RecordValue(data.value("video_state")).integerValue() <= 9) {
        Q_EMIT unavailable(ServerReply::text(data.value("video_state")));
        return;
    }
    write(record, data);
    Q_EMIT loaded();
}

void VideoInfoLoader::write(VideoListModel& record, const QVariantMap& data)
{
    auto text = [&data](const char* key) { return ServerReply::text(data.value(key)); };
    noteStr_ = text("video_note");
    cover_uri_ = text("cover_uri");
    record.cover_uri = cover_uri_;
    upload_user_id_ = text("upload_user_id");
    record.upload_user_id = upload_user_id_;
    video_id_ = text("video_id");
    video_uri_ = text("video_uri");
    record.upload_time = data.value("upload_time");
    record.upload_user_name = data.value("upload_user_name");
    record.user_type = data.value("upload_user_type");
    record.play_total = data.value("play_total");
    record.upload_user_portrait_uri = data.value("upload_user_portrait_uri");
    const QVariant hls = data.value("hls_uri");
    const QString hlsText = ServerReply::text(hls);
    record.hls_uri = (!hls.isValid() || hls.isNull() || hlsText == QLatin1String("null")) ? QString() : hlsText;
    record.praise_state = data.value("praise_state");
    record.praise_count = data.value("praise_count");
    record.gift_count = data.value("gift_count");
    record.attention_state = data.value("attention_state");
    record.shared_tag_text = data.value("shared_tag_text");
    record.takeInvitations(data);
}
