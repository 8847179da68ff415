/*
 * Probes the files once, fixes the square's side from their sizes, and later writes the filter
 * graph as text from those stored facts alone. Each kept input gets a picture chain ending in
 * [v<i>] and a sound chain ending in [a<i>]. filterText feeds these pairs to one concat, so the
 * chains have to deliver matching size, rate and format for every input.
 */
#include "platform/media/MergePlan.h"

#include "platform/media/MediaProbe.h"

#include <algorithm>
#include <cmath>

MergePlan MergePlan::make(const QStringList& paths, const MergeSettings& settings)
{
    MergePlan plan;
    plan.settings_ = settings;
    int widest = 0;
    int highest = 0;
    for (const QString& path : paths) {
        const std::optional<MediaInfo> info = MediaProbe::probe(path);
        // Skipped files take no index: input i is the i-th file kept here, not the i-th path
        // given.
        if (!info || !info->hasVideo || info->naturalSize.isEmpty())
            continue;
        plan.inputs_.append({path, *info});
        // Both maxima use encoded sizes, before the turn, and may come from different files:
        // 1280x720 and 640x960 give 1280 and 960, so the side becomes 960.
        widest = std::max(widest, info->naturalSize.width());
        highest = std::max(highest, info->naturalSize.height());
    }
    // 4:2:0 pictures need an even side.
    plan.side_ = std::min(widest, highest) & ~1;
    return plan;
}

QString MergePlan::videoChain(int index, const QString& label) const
{
    const MediaInfo& info = inputs_[index].info;
    // concat expects each segment to start at zero, so the file's own start time is subtracted.
    QStringList steps{QStringLiteral("setpts=PTS-STARTPTS")};
    if (info.rotation == 90)
        steps << QStringLiteral("transpose=clock");
    else if (info.rotation == 270)
        steps << QStringLiteral("transpose=cclock");
    else if (info.rotation == 180)
        steps << QStringLiteral("hflip") << QStringLiteral("vflip");
    const QSize upright = info.uprightSize();
    // Brings the shorter upright side to side_: 1920x1080 with a side of 720 gives 2/3, hence
    // 1280x720.
    const double scale = double(side_) / std::min(upright.width(), upright.height());
    // Rounding must not leave either side below side_, or the crop would ask for more than the
    // picture has.
    const int width = std::max(side_, int(std::lround(upright.width() * scale)));
    const int height = std::max(side_, int(std::lround(upright.height() * scale)));
    steps << QStringLiteral("scale=w=%1:h=%2:flags=bicubic").arg(width).arg(height)
          << QStringLiteral("crop=%1:%1").arg(side_) << QStringLiteral("setsar=1")
          << QStringLiteral("fps=%1").arg(settings_.framesPerSecond) << QStringLiteral("format=yuv420p");
    return QStringLiteral("[%1]%2[v%3]").arg(label, steps.join(','), QString::number(index));
}

QString MergePlan::audioChain(int index, const QString& label) const
{
    const MediaInfo& info = inputs_[index].info;
    const QString format =
        QStringLiteral("aresample=%1,aformat=sample_fmts=fltp:channel_layouts=stereo").arg(settings_.audioSampleRate);
    // concat takes a sound stream from every input, so a file without one gets silence cut to its
    // probed duration.
    if (!info.hasAudio)
        return QStringLiteral("anullsrc=r=%1:cl=stereo,atrim=duration=%2,%3[a%4]")
            .arg(settings_.audioSampleRate)
            .arg(info.seconds(), 0, 'f', 6)
            .arg(format)
            .arg(index);
    return QStringLiteral("[%1]asetpts=PTS-STARTPTS,%2[a%3]").arg(label, format).arg(index);
}

QString MergePlan::filterText(bool commandLineLabels) const
{
    QStringList chains;
    QString pairs;
    for (int i = 0; i < inputs_.size(); ++i) {
        const QString stem = commandLineLabels ? QStringLiteral("%1:").arg(i) : QStringLiteral("in%1").arg(i);
        chains << videoChain(i, stem + 'v') << audioChain(i, stem + 'a');
        // concat reads its inputs file by file, picture before sound: [v0][a0][v1][a1].
        pairs += QStringLiteral("[v%1][a%1]").arg(i);
    }
    // A file whose sound outlasts its picture leaves a gap; the second fps fills it, so the
    // clip keeps one picture every 1/30 s.
    chains << QStringLiteral("%1concat=n=%2:v=1:a=1[joined][outa]").arg(pairs).arg(inputs_.size())
           << QStringLiteral("[joined]fps=%1[outv]").arg(settings_.framesPerSecond);
    return chains.join(';');
}
