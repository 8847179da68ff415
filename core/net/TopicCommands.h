#pragma once

#include "core/model/TopicModel.h"
#include "core/model/VideoListModel.h"
#include "core/net/CommandFailure.h"

#include <QObject>
#include <memory>
#include <optional>

// One page of a topic's detail: the topic record from "data" and the topic's videos.
struct TopicDetailPage {
    std::shared_ptr<TopicModel> topic;
    QList<std::shared_ptr<VideoListModel>> items;
};

// The special topics.
class TopicCommands {
public:
    // Work the topic page does while the reply is read on the pool (text heights).
    using PageMeasure = std::function<void(TopicDetailPage& page)>;

    // "getactivitydetail": the topic and page `pageIndex` of 20 of its videos.
    static void topicDetail(const QString& topicId, int pageIndex, PageMeasure measure, QObject* context,
                            std::function<void(TopicDetailPage)> done, FailureHandler failed);

    // Nothing when "data" is no map or its "page_result" no list.
    static std::optional<TopicDetailPage> topicDetailFrom(const QVariantMap& reply);
};
