#include "core/net/TopicListCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "core/net/ReplyRecords.h"

void TopicListCommands::allTopics(int pageIndex, QObject* context, std::function<void(TopicRecords)> done,
                                  FailureHandler failed)
{
    CommandCall::sendNeeding<TopicRecords>(
        Envelope::make(QStringLiteral("getactivityinfo"), Envelope::pageInfo(pageIndex)), QStringLiteral("page_result"),
        [](const QVariantMap& reply) { return ReplyRecords::shared<TopicModel>(reply, "page_result"); }, context,
        std::move(done), std::move(failed));
}
