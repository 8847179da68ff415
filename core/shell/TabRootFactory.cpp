/*
 * Keeps one table of makers by tab index, shared by the static methods and created on first use.
 */
#include "core/shell/TabRootFactory.h"

#include "core/shell/PlainScreen.h"

#include <QHash>

namespace {
QHash<int, TabRootFactory::Maker>& makers()
{
    static QHash<int, TabRootFactory::Maker> table;
    return table;
}
}

void TabRootFactory::setMaker(int index, Maker maker)
{
    if (maker)
        makers().insert(index, std::move(maker));
    else
        makers().remove(index);
}

bool TabRootFactory::hasMaker(int index)
{
    return makers().contains(index);
}

ViewController* TabRootFactory::make(int index, const QString& title)
{
    // A missing index yields an empty function, which tests false; a maker that returns null also
    // falls through to the plain screen.
    if (const Maker maker = makers().value(index))
        if (ViewController* root = maker())
            return root;
    return new PlainScreen(title);
}
