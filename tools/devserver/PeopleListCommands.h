#pragma once

class DevServer;

// The people lists of the dev server, answered from its follow graph: fans ("userfans", only
// those since "fans_time" when it is given), follows ("userattention"), user search
// ("searchuser"), suggested people ("hopeattention": "2000" stars, "4000" the others) and the
// friends to pick from ("searchfriend": mutual follows), 20 a page.
class PeopleListCommands {
public:
    static void install(DevServer& server);
};
