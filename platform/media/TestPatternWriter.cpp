/*
 * Passes the clip to the loaded MediaCodecs; the caller's error text is touched only on failure.
 */
#include "platform/media/TestPatternWriter.h"

#include "platform/media/MediaCodecs.h"

bool TestPatternWriter::write(const QString& path, const TestPatternClip& clip, QString* error)
{
    QString reason;
    const bool ok = MediaCodecs::loaded().writeTestPattern(path, clip, reason);
    if (!ok && error)
        *error = reason;
    return ok;
}
