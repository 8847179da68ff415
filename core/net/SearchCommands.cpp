#include "core/net/SearchCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "core/net/ReplyRecords.h"

QVariantMap SearchCommands::searchInfo(const QString& keyword, int pageIndex)
{
    QVariantMap info = Envelope::pageInfo(pageIndex);
    info.insert("search_keyword", Envelope::userText(keyword));
    return info;
}

void SearchCommands::users(const QString& keyword, int pageIndex, QObject* context,
                           std::function<void(ListedUsers)> done, FailureHandler failed)
{
    CommandCall::sendNeeding<ListedUsers>(
        Envelope::make(QStringLiteral("searchuser"), searchInfo(keyword, pageIndex)), QStringLiteral("page_result"),
        [](const QVariantMap& reply) { return ReplyRecords::shared<ListedUserModel>(reply, "page_result"); }, context,
        std::move(done), std::move(failed));
}

void SearchCommands::topics(const QString& keyword, int pageIndex, QObject* context,
                            std::function<void(TopicRecords)> done, FailureHandler failed)
{
    CommandCall::sendNeeding<TopicRecords>(
        Envelope::make(QStringLiteral("searchactivity"), searchInfo(keyword, pageIndex)), QStringLiteral("page_result"),
        [](const QVariantMap& reply) { return ReplyRecords::shared<TopicModel>(reply, "page_result"); }, context,
        std::move(done), std::move(failed));
}
