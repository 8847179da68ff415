/*
 * Keeps one maker function per page kind in a table built on first use and makes pages through it;
 * a missing maker, or one that returns null, leads to the plain titled page.
 */
#include "feeds/HomePageFactory.h"

#include "feeds/PlainHomePage.h"

#include <QHash>

namespace {
QHash<int, HomePageFactory::Maker>& makers()
{
    static QHash<int, HomePageFactory::Maker> table;
    return table;
}
}

void HomePageFactory::setMaker(Kind kind, Maker maker)
{
    if (maker)
        makers().insert(int(kind), std::move(maker));
    else
        makers().remove(int(kind));
}

ViewController* HomePageFactory::make(Kind kind, const QString& kindTag, const QString& title)
{
    if (const Maker maker = makers().value(int(kind)))
        if (ViewController* page = maker(kindTag, title))
            return page;
    return new PlainHomePage(title);
}
