#pragma once

#include "core/model/ListedUserModel.h"
#include "core/model/TopicBannerModel.h"
#include "core/net/CommandFailure.h"

#include <QObject>

// The discover tab: its banners and its two rankings of users.
class DiscoverCommands {
public:
    enum class Ranking { Stars, Hot };

    using Banners = QList<TopicBannerModel>;

    // "getfind", without "info": the shown banners ("banner_state" "10"), in reply order.
    static void banners(QObject* context, std::function<void(Banners)> done, FailureHandler failed);
    // "topvip" (stars) or "tophot" (hot): page `pageIndex` of 20 ranked users.
    static void ranking(Ranking ranking, int pageIndex, QObject* context, std::function<void(ListedUsers)> done,
                        FailureHandler failed);
};
