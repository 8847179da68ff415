#pragma once

#include <QVariantMap>

// The envelopes the playback screens send: the signed-in user's token and the command, and the
// "info" map when there is one.
class PlaybackCommand {
public:
    static QVariantMap envelope(const QString& command, const QVariantMap& info = {});
    static QVariantMap envelopeWithoutInfo(const QString& command);
};
