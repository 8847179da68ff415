#pragma once

#include "core/model/VideoListModel.h"
#include "core/net/CommandFailure.h"

#include <QObject>

using VideoItems = QList<std::shared_ptr<VideoListModel>>;

// Likes: giving or taking back one, and the videos the signed-in user liked.
class LikeCommands {
public:
    // "praisevideodo": like `videoId`, or take the like back when `like` is false.
    static void setLiked(const QString& videoId, bool like, QObject* context, std::function<void()> done,
                         FailureHandler failed);
    // "praisesent", page `pageIndex`.
    static void likesGiven(int pageIndex, QObject* context, std::function<void(const VideoItems&)> done,
                           FailureHandler failed);

    static VideoItems parseVideoItems(const QVariantMap& reply);
};
