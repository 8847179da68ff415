/*
 * Builds the discover tab's requests and hands each to CommandCall with the function that reads
 * its reply. Results and failures come back through the caller's two callbacks, not as return
 * values.
 */
#include "core/net/DiscoverCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "core/net/ReplyRecords.h"

void DiscoverCommands::banners(QObject* context, std::function<void(Banners)> done, FailureHandler failed)
{
    CommandCall::send<Banners>(Envelope::make(QStringLiteral("getfind")), &TopicBannerModel::shownBanners, context,
                               std::move(done), std::move(failed));
}

void DiscoverCommands::ranking(Ranking ranking, int pageIndex, QObject* context, std::function<void(ListedUsers)> done,
                               FailureHandler failed)
{
    // Both rankings share one request shape and one reader. Only the command text differs, and
    // anything but Stars asks for the hot list.
    const QString command = ranking == Ranking::Stars ? QStringLiteral("topvip") : QStringLiteral("tophot");
    CommandCall::sendNeeding<ListedUsers>(
        Envelope::make(command, Envelope::pageInfo(pageIndex)), QStringLiteral("page_result"),
        [](const QVariantMap& reply) { return ReplyRecords::shared<ListedUserModel>(reply, "page_result"); }, context,
        std::move(done), std::move(failed));
}
