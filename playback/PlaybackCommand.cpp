/*
 * Hands the command and info unchanged to Envelope::make.
 */
#include "playback/PlaybackCommand.h"

#include "core/net/Envelope.h"

QVariantMap PlaybackCommand::envelope(const QString& command, const QVariantMap& info)
{
    return Envelope::make(command, info);
}
