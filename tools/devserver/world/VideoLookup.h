#pragma once

#include <QStringList>
#include <QVariantMap>
#include <optional>

class DevServer;

// A video of the dev server's world wherever it is kept (the detail's own videos, the feeds'
// catalogue, what users published), as the lists that name videos read it, so each of those
// lists shows the video its detail shows.
class VideoLookup {
public:
    // What "getvideoinfo" answers for the video as `viewerId` sees it, addresses absolute; none
    // for an unknown or deleted video.
    static std::optional<QVariantMap> detail(DevServer& server, const QString& videoId, const QString& viewerId);
    // The listed videos `userId` uploaded, whichever store keeps them.
    static QStringList uploadedBy(DevServer& server, const QString& userId);
};
