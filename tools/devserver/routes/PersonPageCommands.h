#pragma once

#include <QVariantList>

class DevServer;

// A person's home page on the dev server: "getuserinfo" for the user named by "user_id" (the
// signed-in user without it) with counts, note, authentication and the viewer's follow state
// from the follow graph; "userachievement", the videos (two pages for the sample star 林教练, kept
// in the catalogue so likes and plays stay, one of them without a playable address; the sample
// account's own video it may delete); and "useranswer", the questions a user asked or answered, 20 a page.
class PersonPageCommands {
public:
    static void install(DevServer& server);
    // The works "userachievement" lists of `ownerId`, in its order, as `viewerId` sees them.
    static QVariantList works(DevServer& server, const QString& ownerId, const QString& viewerId);
};
