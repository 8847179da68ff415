/*
 * Holds a single replaceable maker and builds topic pages through it, falling back to a plain
 * screen when it is unset or returns null.
 */
#include "core/shell/TopicPageFactory.h"

#include "core/shell/PlainScreen.h"

namespace {
TopicPageFactory::Maker& maker()
{
    static TopicPageFactory::Maker current;
    return current;
}
}

void TopicPageFactory::setMaker(Maker newMaker)
{
    maker() = std::move(newMaker);
}

ViewController* TopicPageFactory::make(const QString& topicId, const QString& topicName)
{
    if (maker())
        if (ViewController* page = maker()(topicId, topicName))
            return page;
    auto* page = new PlainScreen(topicName);
    // The plain screen still carries the topic's id, as a dynamic property.
    page->setProperty("activityID", topicId);
    return page;
}
