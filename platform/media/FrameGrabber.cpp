/*
 * Hands each request to the loaded codecs; where their module is missing the image is null.
 */
#include "platform/media/FrameGrabber.h"

#include "platform/media/MediaCodecs.h"

QImage FrameGrabber::frameAt(const QString& path, double seconds)
{
    return MediaCodecs::loaded().frameAt(path, seconds);
}
