#pragma once

#include <QSize>
#include <QString>

// What a movie file holds, as an asset reports it: its duration as value over timescale, its
// tracks, and the first video track's encoded size and display turn.
struct MediaInfo {
    qint64 durationValue = 0;
    qint64 timescale = 1;
    bool hasVideo = false;
    bool hasAudio = false;
    // The first video track's encoded size, before the display turn.
    QSize naturalSize;
    // Degrees clockwise a player turns the picture to show it upright: 0, 90, 180 or 270.
    int rotation = 0;
    double frameRate = 0;
    QString videoCodec;
    QString audioCodec;

    double seconds() const { return timescale > 0 ? double(durationValue) / double(timescale) : 0; }
    // Whole seconds in integer arithmetic, as the album import counts them.
    qint64 wholeSeconds() const { return timescale > 0 ? durationValue / timescale : 0; }
    QSize uprightSize() const { return rotation % 180 ? naturalSize.transposed() : naturalSize; }
};
