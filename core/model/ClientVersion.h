#pragma once

#include <QString>

// A newer version of the app as "getclientversion" announces it.
struct ClientVersion {
    QString description;
    // "true" when the update is forced.
    QString forceUpdate;

    bool isForced() const { return forceUpdate == QLatin1String("true"); }
};
