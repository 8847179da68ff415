/*
 * Keeps one maker for the whole process and asks it for the publish screen; when none is set, or
 * it returns null, a plain titled screen is returned instead.
 */
#include "recording/PublishScreenFactory.h"

#include "core/shell/PlainScreen.h"

namespace {
PublishScreenFactory::Maker& maker()
{
    // Built on first use, so setting a maker does not depend on static initialisation order.
    static PublishScreenFactory::Maker current;
    return current;
}
}

void PublishScreenFactory::setMaker(Maker newMaker)
{
    maker() = std::move(newMaker);
}

ViewController* PublishScreenFactory::make(const PublishRequest& request)
{
    if (maker())
        if (ViewController* screen = maker()(request))
            return screen;
    auto* screen = new PlainScreen(QStringLiteral("发布"));
    screen->setProperty("vedioUrl", request.videoUrl);
    screen->setProperty("isDraft", request.isDraft);
    screen->setProperty("activityId", request.activityId);
    screen->setProperty("comeFromActivityDetail", request.comeFromActivityDetail);
    return screen;
}
