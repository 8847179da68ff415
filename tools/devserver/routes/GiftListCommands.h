#pragma once

#include <QVariantMap>

class DevServer;

// The user's own lists of the playback area, read from what is kept: the gifts the signed-in
// user's videos received ("giftreceived") and the videos the user liked ("praisesent"), newest
// first, each row naming a video that opens or tells why not. The sample world seeds 陈跑跑 (10001) with 23
// gifts on his videos and 25 likes given, at times counting back from the server's start.
class GiftListCommands {
public:
    static void install(DevServer& server);
    // The rows of both lists for `userId`, all of them; the person page counts them.
    static QVariantList giftsReceived(DevServer& server, const QString& userId);
    static QVariantList likesGiven(DevServer& server, const QString& userId);
};
