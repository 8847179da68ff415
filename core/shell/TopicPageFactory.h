#pragma once

#include <QString>
#include <functional>

class ViewController;

// The topic page belongs to the feeds part of the app, which plugs its maker in here; until
// then a plain screen titled with the topic's name stands in.
class TopicPageFactory {
public:
    using Maker = std::function<ViewController*(const QString& topicId, const QString& topicName)>;

    static void setMaker(Maker maker);
    static ViewController* make(const QString& topicId, const QString& topicName);
};
