#include "playback/PersonHomepageFactory.h"

#include "core/shell/PlainScreen.h"

namespace {
PersonHomepageFactory::Maker& maker()
{
    static PersonHomepageFactory::Maker current;
    return current;
}
}

void PersonHomepageFactory::setMaker(Maker newMaker)
{
    maker() = std::move(newMaker);
}

ViewController* PersonHomepageFactory::make(const QString& userId, PersonHomepageViewControllerdelegate* delegate)
{
    if (maker())
        if (ViewController* page = maker()(userId, delegate))
            return page;
    auto* page = new PlainScreen(QStringLiteral("个人主页"));
    page->setProperty("homePageUserId", userId);
    return page;
}
