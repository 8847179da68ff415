#include "playback/PlaybackCommand.h"

#include "core/session/SessionId.h"

QVariantMap PlaybackCommand::envelopeWithoutInfo(const QString& command)
{
    return {{"base", QVariantMap{{"lumeko_token", SessionId::shareInstance().qiniTokenModel().lumeko_token.text()},
                                 {"command", command}}}};
}

QVariantMap PlaybackCommand::envelope(const QString& command, const QVariantMap& info)
{
    QVariantMap envelope = envelopeWithoutInfo(command);
    envelope.insert("info", info);
    return envelope;
}
