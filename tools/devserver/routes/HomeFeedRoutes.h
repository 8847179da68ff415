#pragma once

class DevServer;

// The home tab's recommendation page and following feed over the catalogue. "recommend" gives
// 26 videos to anyone (counts at 99999, 100000 and 100001, one of user 10001, one with an
// HLS address, one whose HLS address is no web address). "homepageattention" gives the
// viewer's followed users' videos, every fourth item an answered question ("element_type" "3")
// of one of them; someone who follows nobody gets an empty page. User 10001 starts out
// following 10009 and 10012; "attentiondo", "praisevideodo" and "addvideoplaycount" change
// what both lists show.
class HomeFeedRoutes {
public:
    static void install(DevServer& server);
};
