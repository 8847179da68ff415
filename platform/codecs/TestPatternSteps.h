#pragma once

#include "platform/codecs/FfmpegPointers.h"
#include "platform/media/TestPatternClip.h"

class Mp4Output;

// Writes the test pattern's picture and tone side by side, a step at a time, so the file is
// interleaved.
class TestPatternSteps {
public:
    TestPatternSteps(Mp4Output& out, const TestPatternClip& clip) : out_(out), clip_(clip) {}
    bool run();

private:
    bool makePicture();
    bool writePicture(qint64 index);
    bool writeToneUntil(double seconds);

    Mp4Output& out_;
    const TestPatternClip& clip_;
    Ffmpeg::Frame picture_{av_frame_alloc()};
    Ffmpeg::Frame tone_{av_frame_alloc()};
    qint64 samples_ = 0;
};
