/*
 * Looks a video up across two stores, the server's own videos first and the feeds' catalogue
 * second, with the first store's deletions hiding catalogue entries too.
 */
#include "tools/devserver/world/VideoLookup.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/world/SampleFeedContent.h"

std::optional<QVariantMap> VideoLookup::detail(DevServer& server, const QString& videoId, const QString& viewerId)
{
    if (auto data = server.videos().info(videoId, viewerId, server.url("/media")))
        return data;
    // The feeds' other videos; a deleted one stays deleted.
    const auto listed =
        server.videos().isDeleted(videoId) ? std::nullopt : server.data().catalogue().videoInfo(videoId, viewerId);
    if (!listed)
        return std::nullopt;
    return SampleFeedContent::absolute(*listed, server.host()).toMap();
}

QStringList VideoLookup::uploadedBy(DevServer& server, const QString& userId)
{
    QStringList ids = server.videos().idsUploadedBy(userId);
    // Ids from the own store come first; a catalogue id is added only if not listed already, so a
    // video in both appears once.
    for (const QString& id : server.data().catalogue().videoIdsOf(userId))
        if (!ids.contains(id) && !server.videos().isDeleted(id))
            ids.append(id);
    return ids;
}
