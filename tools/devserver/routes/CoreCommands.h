#pragma once

class DevServer;

// Accounts, session, splash, version and feedback commands of the dev server.
class CoreCommands {
public:
    static void install(DevServer& server);
};
