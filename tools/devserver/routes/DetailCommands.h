#pragma once

class DevServer;

// The video detail side of the dev server, over the catalogue's videos ("getvideoinfo";
// "30001" by 林教练 with gifts and an invitation, "30002" by 陈跑跑 without gifts, "30003"
// withdrawn, and the feeds' videos), likes ("praisevideodo") and play counts
// ("addvideoplaycount", which needs no token) and comments ("getusercommentinfo",
// "getvipcommentinfo", "docomment", "deletecomment"; 25 on "30001", 3 of them by a star).
class DetailCommands {
public:
    static void install(DevServer& server);
};
