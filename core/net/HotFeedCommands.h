#pragma once

#include "core/model/VideoListModel.h"
#include "core/net/CommandFailure.h"

#include <QObject>
#include <optional>

// The home tab's hot feed, and reading the feed items of any list reply.
class HotFeedCommands {
public:
    using Items = QList<std::shared_ptr<VideoListModel>>;
    // Work a list does on each new item while the reply is read on the pool (its text height).
    using ItemMeasure = std::function<void(VideoListModel& item)>;

    static constexpr int pageSize = 20;

    // "homepagehot": page `pageIndex` of 20 items, with the session token (empty when nobody is
    // signed in).
    static void hotPage(int pageIndex, ItemMeasure measure, QObject* context, std::function<void(Items)> done,
                        FailureHandler failed);

    // The items of "data"."page_result", each measured; nothing when that is no list.
    static std::optional<Items> feedItems(const QVariantMap& reply, const ItemMeasure& measure = {});
    // "page_size" "20" and the index.
};
