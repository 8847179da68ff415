#pragma once

#include <QString>

// How merged clips are encoded: H.264 at a quality level, AAC, a fixed frame rate. The level
// ("merge/quality": low, medium or high; medium is the phone's export preset), the x264 preset
// and the encoder come from the configuration.
struct MergeSettings {
    QString videoEncoder = QStringLiteral("libx264");
    QString preset = QStringLiteral("veryfast");
    int crf = 26;
    int audioBitRate = 96000;
    int audioSampleRate = 44100;
    int framesPerSecond = 30;

    static MergeSettings fromConfiguration();
};
