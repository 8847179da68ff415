/*
 * Draws a test clip into an Mp4Output step by step. A step writes one picture, then the tone up to
 * that picture's end, and either part is skipped when the clip lacks it. The output's encoders
 * must exist before run(), because pixel format, size and sample rate are taken from them.
 */
#include "platform/codecs/TestPatternSteps.h"

#include "platform/codecs/Mp4Output.h"
#include "platform/media/TestPattern.h"

#include <cmath>

namespace {
// Where a pixel of the stored (not yet turned) frame lies in the upright picture.
QPoint uprightPoint(int x, int y, QSize natural, int rotation)
{
    switch (rotation) {
    case 90:
        // A stored 4x2 frame is 2 wide and 4 high once upright: stored (0,0) lands at (1,0), the
        // top right, and (3,1) at (0,3).
        return {natural.height() - 1 - y, x};
    case 180:
        return {natural.width() - 1 - x, natural.height() - 1 - y};
    case 270:
        return {y, natural.width() - 1 - x};
    default:
        return {x, y};
    }
}

void fillFrame(AVFrame* frame, const TestPatternClip& clip, double seconds)
{
    const QSize natural(frame->width, frame->height);
    for (int y = 0; y < natural.height(); ++y) {
        for (int x = 0; x < natural.width(); ++x) {
            const QPoint p = uprightPoint(x, y, natural, clip.rotation);
            const QRgb c = TestPattern::colourAt(p.x(), p.y(), clip.uprightSize, seconds);
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            frame->data[0][y * frame->linesize[0] + x] = uint8_t((66 * r + 129 * g + 25 * b + 128) / 256 + 16);
            const int step = frame->format == AV_PIX_FMT_YUV444P ? 1 : 2;
            // In 4:2:0 the top left pixel of a 2x2 block alone sets its chroma.
            if (x % step || y % step)
                continue;
            const int cy = y / step, cx = x / step;
            frame->data[1][cy * frame->linesize[1] + cx] = uint8_t((-38 * r - 74 * g + 112 * b + 128) / 256 + 128);
            frame->data[2][cy * frame->linesize[2] + cx] = uint8_t((112 * r - 94 * g - 18 * b + 128) / 256 + 128);
        }
    }
}
}

bool TestPatternSteps::run()
{
    const int stepsPerSecond = clip_.video ? clip_.framesPerSecond : 10;
    const qint64 steps = std::llround(clip_.seconds * stepsPerSecond);
    if (clip_.video && !makePicture())
        return false;
    for (qint64 i = 0; i < steps; ++i) {
        if (clip_.video && !writePicture(i))
            return false;
        // The last step runs to the clip's exact length: 1.01 s at 30 frames a second makes 30
        // steps, yet the tone ends at 1.01 s.
        if (clip_.audio && !writeToneUntil(i + 1 == steps ? clip_.seconds : double(i + 1) / stepsPerSecond))
            return false;
    }
    return true;
}

bool TestPatternSteps::makePicture()
{
    const AVCodecContext* encoder = out_.videoEncoder();
    picture_->format = encoder->pix_fmt;
    picture_->width = encoder->width;
    picture_->height = encoder->height;
    return av_frame_get_buffer(picture_.get(), 0) >= 0;
}

bool TestPatternSteps::writePicture(qint64 index)
{
    // The encoder may still hold a reference to the last picture's buffer.
    if (av_frame_make_writable(picture_.get()) < 0)
        return false;
    fillFrame(picture_.get(), clip_, double(index) / clip_.framesPerSecond);
    picture_->pts = index;
    return out_.writeVideo(picture_.get());
}

bool TestPatternSteps::writeToneUntil(double seconds)
{
    const int rate = out_.audioEncoder()->sample_rate;
    // Counting from the clip's start keeps rounding from adding up: 44100 Hz at 29 steps a second
    // gives 1521, 1520, then 1521 samples.
    const qint64 end = std::llround(seconds * rate);
    if (end <= samples_)
        return true;
    // Unref clears the frame's fields, so they are set again before the buffer is allocated.
    av_frame_unref(tone_.get());
    tone_->nb_samples = int(end - samples_);
    tone_->format = AV_SAMPLE_FMT_FLTP;
    av_channel_layout_default(&tone_->ch_layout, 2);
    if (av_frame_get_buffer(tone_.get(), 0) < 0)
        return false;
    for (int i = 0; i < tone_->nb_samples; ++i) {
        const float value = TestPattern::toneAt(samples_ + i, rate);
        reinterpret_cast<float*>(tone_->data[0])[i] = value;
        reinterpret_cast<float*>(tone_->data[1])[i] = value;
    }
    samples_ = end;
    return out_.writeAudio(tone_.get());
}
