#pragma once

class DevServer;

// The people lists of the dev server, answered from its follow graph: fans ("userfans", only
// those since "fans_time" when it is given), follows ("userattention"), user search
// ("searchuser", everyone by id), suggested people ("hopeattention": "2000" the stars in the star
// lists' order, "4000" the others by fans) and the friends to pick from ("searchfriend": mutual
// follows), 20 a page; each row is the person's card with the viewer's follow state.
class PeopleListCommands {
public:
    static void install(DevServer& server);
};
