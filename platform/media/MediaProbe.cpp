/*
 * Forwards each probe to the loaded MediaCodecs and returns its answer unchanged.
 */
#include "platform/media/MediaProbe.h"

#include "platform/media/MediaCodecs.h"

std::optional<MediaInfo> MediaProbe::probe(const QString& path)
{
    return MediaCodecs::loaded().probe(path);
}
