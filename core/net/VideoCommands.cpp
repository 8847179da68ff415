#include "core/net/VideoCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"

void VideoCommands::videoInfo(const QString& videoId, QObject* context, std::function<void(const VideoInfoModel&)> done,
                              FailureHandler failed)
{
    QVariantMap info;
    if (!videoId.isEmpty())
        info.insert("video_id", videoId);
    CommandCall::sendNeeding<VideoInfoModel>(Envelope::make("getvideoinfo", info), QStringLiteral("video_state"),
                                             parseVideoInfo, context, std::move(done), std::move(failed));
}

void VideoCommands::addPlayCount(const QString& videoId, QObject* context, std::function<void()> done,
                                 FailureHandler failed)
{
    const QVariantList statistic{QVariantMap{{"video_id", videoId}, {"play_count", "1"}}};
    CommandCall::send(Envelope::make("addvideoplaycount", {{"video_statistic", statistic}}, Envelope::Token::None),
                      context, std::move(done), std::move(failed));
}

void VideoCommands::reportVideo(const QString& videoId, QObject* context, std::function<void()> done,
                                FailureHandler failed)
{
    CommandCall::send(Envelope::make("reportvideo", {{"video_id", videoId}}), context, std::move(done),
                      std::move(failed));
}

void VideoCommands::deleteVideo(const QString& videoId, QObject* context, std::function<void()> done,
                                FailureHandler failed)
{
    CommandCall::send(Envelope::make("deletevideo", {{"video_id", videoId}}), context, std::move(done),
                      std::move(failed));
}

VideoInfoModel VideoCommands::parseVideoInfo(const QVariantMap& reply)
{
    return VideoInfoModel::fromData(ServerReply::data(reply));
}
