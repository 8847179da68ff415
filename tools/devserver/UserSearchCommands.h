#pragma once

class DevServer;

// "searchuser": the ranked users whose name holds the Base64 keyword ("" finds all); a keyword
// that is no Base64 is refused.
class UserSearchCommands {
public:
    static void install(DevServer& server);
};
