#include "core/net/TopicCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "core/net/HotFeedCommands.h"
#include "core/net/ServerReply.h"

void TopicCommands::topicDetail(const QString& topicId, int pageIndex, PageMeasure measure, QObject* context,
                                std::function<void(TopicDetailPage)> done, FailureHandler failed)
{
    QVariantMap info = Envelope::pageInfo(pageIndex);
    info.insert("activity_id", topicId);
    CommandCall::sendReading<TopicDetailPage>(
        Envelope::make(QStringLiteral("getactivitydetail"), info),
        [measure = std::move(measure)](const QVariantMap& reply) {
            std::optional<TopicDetailPage> page = topicDetailFrom(reply);
            if (page && measure)
                measure(*page);
            return page;
        },
        context, std::move(done), std::move(failed));
}

std::optional<TopicDetailPage> TopicCommands::topicDetailFrom(const QVariantMap& reply)
{
    if (reply.value("data").typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    std::optional<QList<std::shared_ptr<VideoListModel>>> items = HotFeedCommands::feedItems(reply);
    if (!items)
        return std::nullopt;
    auto topic = std::make_shared<TopicModel>();
    topic->setValuesForKeysWithDictionary(ServerReply::data(reply));
    return TopicDetailPage{std::move(topic), std::move(*items)};
}
