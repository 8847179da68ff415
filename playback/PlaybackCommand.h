#pragma once

#include <QVariantMap>

// The envelopes the detail screen still builds itself, until it sends through the command
// classes of core/net: the signed-in user's token, the command and its "info".
class PlaybackCommand {
public:
    static QVariantMap envelope(const QString& command, const QVariantMap& info = {});
};
