#pragma once

class DevServer;

// "getvideobykindtag": the items of one server channel, a share of the hot feed that differs
// per kind tag (about 36 items); an unknown tag has none, a missing one is refused. It needs
// no session.
class KindTagCommands {
public:
    static void install(DevServer& server);
};
