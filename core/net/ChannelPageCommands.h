#pragma once

#include "core/net/HotFeedCommands.h"

// The home tab's server channels.
class ChannelPageCommands {
public:
    // "getvideobykindtag", without the session token: page `pageIndex` of 20 items of the
    // channel `kindTag`, each measured on the pool.
    static void channelPage(const QString& kindTag, int pageIndex, HotFeedCommands::ItemMeasure measure,
                            QObject* context, std::function<void(HotFeedCommands::Items)> done, FailureHandler failed);
};
