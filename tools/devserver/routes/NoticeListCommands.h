#pragma once

class DevServer;

// The notices the dev server pushed, as the notice lists page through them: "getpushedmsg"
// ("msg_command" the kind, "msg_count" a page, "time_millis" the cursor), newest first.
class NoticeListCommands {
public:
    static void install(DevServer& server);
};
