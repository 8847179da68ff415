/*
 * Keeps one maker per screen, keyed by the enum's number; setting another for the same screen
 * replaces the first.
 */
#include "core/shell/MineScreensFactory.h"

#include "core/shell/PlainScreen.h"

#include <QHash>

namespace {
QHash<int, MineScreensFactory::Maker>& makers()
{
    static QHash<int, MineScreensFactory::Maker> table;
    return table;
}
}

void MineScreensFactory::setMaker(Screen screen, Maker maker)
{
    makers().insert(int(screen), std::move(maker));
}

ViewController* MineScreensFactory::make(Screen screen)
{
    // An unregistered screen yields an empty function here and gets the plain screen, as does a
    // maker that returns null.
    if (const Maker maker = makers().value(int(screen)))
        if (ViewController* made = maker())
            return made;
    return new PlainScreen(screen == Screen::OwnQuestions ? QStringLiteral("vu") : QStringLiteral("草稿箱"));
}
