#pragma once

class DevServer;

// The agreement and rules pages of the web page host ("/protocol/...").
class ProtocolPages {
public:
    static void install(DevServer& server);
};
