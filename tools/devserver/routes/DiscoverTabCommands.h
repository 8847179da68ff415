#pragma once

#include <QVariantMap>

class DevServer;

// The discover tab's side of the dev server: "getfind" (the banners), "topvip" and "tophot"
// (the two rankings of 29 users, the signed-in one among them), "searchactivity" (topics whose
// name holds the Base64 keyword; a keyword that is no Base64 is refused) and "getactivityinfo"
// (all 23 topics).
class DiscoverTabCommands {
public:
    static void install(DevServer& server);

    // The page the envelope's "info" asks for, every path made a full address on `host`; a
    // page query that is no page is refused.
    static QVariantMap page(const QVariantList& all, const QVariantMap& envelope, const QString& host);
};
