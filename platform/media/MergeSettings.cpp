/*
 * Starts from the struct's defaults and overrides them with what the configuration holds. Any
 * quality text other than "low" or "high", empty included, keeps the default values.
 */
#include "platform/media/MergeSettings.h"

#include "platform/foundation/Configuration.h"

MergeSettings MergeSettings::fromConfiguration()
{
    MergeSettings settings;
    const QString quality = Configuration::value("merge/quality");
    // A higher crf means stronger compression, so it rises as the audio bit rate falls.
    if (quality == QLatin1String("low")) {
        settings.crf = 32;
        settings.audioBitRate = 64000;
    } else if (quality == QLatin1String("high")) {
        settings.crf = 20;
        settings.audioBitRate = 128000;
    }
    if (const QString preset = Configuration::value("merge/preset"); !preset.isEmpty())
        settings.preset = preset;
    if (const QString encoder = Configuration::value("merge/video_encoder"); !encoder.isEmpty())
        settings.videoEncoder = encoder;
    return settings;
}
