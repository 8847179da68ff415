#pragma once

#include "core/net/SearchCommands.h"

// Every topic the server offers.
class TopicListCommands {
public:
    // "getactivityinfo": page `pageIndex` of 20 topics.
    static void allTopics(int pageIndex, QObject* context, std::function<void(TopicRecords)> done,
                          FailureHandler failed);
};
