/*
 * Requests one page of a channel's videos and reads the reply with the feed's own item reader.
 */
#include "core/net/ChannelPageCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"

void ChannelPageCommands::channelPage(const QString& kindTag, int pageIndex, HotFeedCommands::ItemMeasure measure,
                                      QObject* context, std::function<void(HotFeedCommands::Items)> done,
                                      FailureHandler failed)
{
    QVariantMap info = Envelope::pageInfo(pageIndex);
    info.insert("kind_tag", kindTag);
    // The reader runs after this call has returned, on the worker pool, so it owns `measure`, and
    // `measure` must work off the main thread.
    CommandCall::sendReading<HotFeedCommands::Items>(
        Envelope::make(QStringLiteral("getvideobykindtag"), info, Envelope::Token::None),
        [measure = std::move(measure)](const QVariantMap& reply) { return HotFeedCommands::feedItems(reply, measure); },
        context, std::move(done), std::move(failed));
}
