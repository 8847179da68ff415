/*
 * Returns the screen built by the plugged-in maker, or a plain one when no maker is set or it
 * gives null.
 */
#include "core/shell/DraftsBoxFactory.h"

#include "core/shell/PlainScreen.h"

namespace {
DraftsBoxFactory::Maker& maker()
{
    // Built on first use, so a maker can be set even during static initialisation.
    static DraftsBoxFactory::Maker current;
    return current;
}
}

void DraftsBoxFactory::setMaker(Maker newMaker)
{
    maker() = std::move(newMaker);
}

bool DraftsBoxFactory::hasMaker()
{
    return bool(maker());
}

ViewController* DraftsBoxFactory::make(bool comeFromQuestion)
{
    if (maker())
        if (ViewController* box = maker()(comeFromQuestion))
            return box;
    auto* box = new PlainScreen(QStringLiteral("草稿箱"));
    box->setProperty("comeFromQuestion", comeFromQuestion);
    return box;
}
