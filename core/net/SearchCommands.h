#pragma once

#include "core/model/ListedUserModel.h"
#include "core/model/TopicModel.h"
#include "core/net/CommandFailure.h"

#include <QObject>

using TopicRecords = QList<std::shared_ptr<TopicModel>>;

// Searching users and topics by a typed keyword, sent as the Base64 of its UTF-8 bytes (the
// empty text for an empty box, which finds everything).
class SearchCommands {
public:
    // "searchuser": page `pageIndex` of 20 users.
    static void users(const QString& keyword, int pageIndex, QObject* context, std::function<void(ListedUsers)> done,
                      FailureHandler failed);
    // "searchactivity": page `pageIndex` of 20 topics.
    static void topics(const QString& keyword, int pageIndex, QObject* context, std::function<void(TopicRecords)> done,
                       FailureHandler failed);

    static QVariantMap searchInfo(const QString& keyword, int pageIndex);
};
