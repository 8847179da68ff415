#pragma once

#include "core/net/HotFeedCommands.h"

// The home tab's recommendation page and following feed, pages of 20 feed items each.
class HomeFeedCommands {
public:
    using Items = HotFeedCommands::Items;

    // "recommend": with the session token, empty when nobody is signed in.
    static void recommendPage(int pageIndex, QObject* context, std::function<void(Items)> done, FailureHandler failed);
    // "homepageattention": videos and answered questions of the people the user follows.
    static void followingPage(int pageIndex, HotFeedCommands::ItemMeasure measure, QObject* context,
                              std::function<void(Items)> done, FailureHandler failed);
};
