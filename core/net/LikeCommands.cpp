/*
 * Sends a like or its withdrawal, and fetches the pages of liked videos. Both like directions are
 * one command, told apart by a mark in "info", while the list is read by the video model's own
 * page reader.
 */
#include "core/net/LikeCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"

void LikeCommands::setLiked(const QString& videoId, bool like, QObject* context, std::function<void()> done,
                            FailureHandler failed)
{
    // The mark goes as the text "true" or "false", not as a bool.
    const QVariantMap info{{"action_mark", like ? "true" : "false"}, {"video_id", videoId}};
    CommandCall::send(Envelope::make("praisevideodo", info), context, std::move(done), std::move(failed));
}

void LikeCommands::likesGiven(int pageIndex, QObject* context, std::function<void(const VideoItems&)> done,
                              FailureHandler failed)
{
    CommandCall::sendNeeding<VideoItems>(Envelope::make("praisesent", Envelope::pageInfo(pageIndex)),
                                         QStringLiteral("page_result"), parseVideoItems, context, std::move(done),
                                         std::move(failed));
}

VideoItems LikeCommands::parseVideoItems(const QVariantMap& reply)
{
    return VideoListModel::pageItems(reply);
}
