#pragma once

#include "core/model/VideoInfoModel.h"
#include "core/net/CommandFailure.h"

#include <QObject>

// One video: its description for the detail screen, its play count, and reporting or deleting it.
class VideoCommands {
public:
    // "getvideoinfo". A deleted video is refused with status "-1".
    static void videoInfo(const QString& videoId, QObject* context, std::function<void(const VideoInfoModel&)> done,
                          FailureHandler failed);
    // "addvideoplaycount": one more play; sent without a token, as anyone may play.
    static void addPlayCount(const QString& videoId, QObject* context, std::function<void()> done,
                             FailureHandler failed);
    static void reportVideo(const QString& videoId, QObject* context, std::function<void()> done,
                            FailureHandler failed);
    // "deletevideo": one of the user's own videos.
    static void deleteVideo(const QString& videoId, QObject* context, std::function<void()> done,
                            FailureHandler failed);

    static VideoInfoModel parseVideoInfo(const QVariantMap& reply);
};
