/*
 * Holds the process-wide recorder maker and passes both inputs on to it, or keeps them as
 * properties on a plain screen.
 */
#include "core/shell/RecorderFactory.h"

#include "core/shell/PlainScreen.h"

namespace {
RecorderFactory::Maker& maker()
{
    static RecorderFactory::Maker current;
    return current;
}
}

void RecorderFactory::setMaker(Maker newMaker)
{
    maker() = std::move(newMaker);
}

bool RecorderFactory::hasMaker()
{
    // True does not promise a recorder: make() still falls back when the maker returns null.
    return bool(maker());
}

ViewController* RecorderFactory::make(bool comeFromActivityDetail, const QString& activityId)
{
    if (maker())
        if (ViewController* recorder = maker()(comeFromActivityDetail, activityId))
            return recorder;
    auto* recorder = new PlainScreen(QStringLiteral("视频录制"));
    recorder->setProperty("comeFromActivityDetail", comeFromActivityDetail);
    recorder->setProperty("activityID", activityId);
    return recorder;
}
