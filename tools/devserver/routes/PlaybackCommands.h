#pragma once

class DevServer;

// The playback side of the dev server: the gift catalogue ("giftspecification"), sending gifts
// ("sendgift"), the gifts a video received ("giftreceivedbyvideo", 23 for video "30001", none
// for the others), following people ("attentiondo"), reporting and deleting videos ("reportvideo",
// "deletevideo"), with the gift pictures under /media.
class PlaybackCommands {
public:
    static void install(DevServer& server);
};
