#pragma once

class DevServer;

// The user's own lists of the playback area: the gifts the signed-in user's videos received
// ("giftreceived": 23 for 陈跑跑 (10001), none for others) and the videos the user liked
// ("praisesent": 25 for 陈跑跑, none for others), 2 video covers under /media. Times count back
// from now, the newest first.
class GiftListCommands {
public:
    static void install(DevServer& server);
};
