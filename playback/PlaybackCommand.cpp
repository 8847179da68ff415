#include "playback/PlaybackCommand.h"

#include "core/session/Session.h"

QVariantMap PlaybackCommand::envelopeWithoutInfo(const QString& command)
{
    return {{"base", QVariantMap{{"lumeko_token", Session::instance().sessionModel().lumeko_token.text()},
                                 {"command", command}}}};
}

QVariantMap PlaybackCommand::envelope(const QString& command, const QVariantMap& info)
{
    QVariantMap envelope = envelopeWithoutInfo(command);
    envelope.insert("info", info);
    return envelope;
}
