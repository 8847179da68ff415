/*
 * Asks for the home tab's two feeds through one helper, sendPage, to which each gives its command
 * and its measure. The replies are read by HotFeedCommands::feedItems, so these feeds and the hot
 * feed expect the same reply shape.
 */
#include "core/net/HomeFeedCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"

namespace {
void sendPage(const QString& command, int pageIndex, HotFeedCommands::ItemMeasure measure, QObject* context,
              std::function<void(HomeFeedCommands::Items)> done, FailureHandler failed)
{
    // The measure is moved into the reader, which needs its own copy because it runs once the
    // reply is there.
    CommandCall::sendReading<HomeFeedCommands::Items>(
        Envelope::make(command, Envelope::pageInfo(pageIndex)),
        [measure = std::move(measure)](const QVariantMap& reply) { return HotFeedCommands::feedItems(reply, measure); },
        context, std::move(done), std::move(failed));
}
}

void HomeFeedCommands::recommendPage(int pageIndex, QObject* context, std::function<void(Items)> done,
                                     FailureHandler failed)
{
    // The empty measure makes feedItems skip that step, so these items arrive unmeasured.
    sendPage(QStringLiteral("recommend"), pageIndex, {}, context, std::move(done), std::move(failed));
}

void HomeFeedCommands::followingPage(int pageIndex, HotFeedCommands::ItemMeasure measure, QObject* context,
                                     std::function<void(Items)> done, FailureHandler failed)
{
    sendPage(QStringLiteral("homepageattention"), pageIndex, std::move(measure), context, std::move(done),
             std::move(failed));
}
