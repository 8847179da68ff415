#pragma once

#include <QString>

// A newer version of the app as "getclientversion" announces it.
struct ClientVersion {
    QString description;
    // "true" when the update is forced.
    QString forceUpdate;

    bool isForced() const { return forceUpdate == QLatin1String("true"); }
    // The description as every update offer shows it: a line break after each "。".
    QString shownDescription() const
    {
        return QString(description).replace(QStringLiteral("。"), QStringLiteral("。\n"));
    }
};
