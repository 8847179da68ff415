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
    return bool(maker());
}

ViewController* RecorderFactory::make()
{
    if (maker())
        if (ViewController* recorder = maker()())
            return recorder;
    return new PlainScreen(QStringLiteral("视频录制"));
}
