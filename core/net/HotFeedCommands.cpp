/*
 * Requests a page of the hot feed and reads feed items out of a list reply. The reader, feedItems,
 * is public so that other feeds can use it with their own measure.
 */
#include "core/net/HotFeedCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "core/net/ServerReply.h"

void HotFeedCommands::hotPage(int pageIndex, ItemMeasure measure, QObject* context, std::function<void(Items)> done,
                              FailureHandler failed)
{
    CommandCall::sendReading<Items>(
        Envelope::make(QStringLiteral("homepagehot"), Envelope::pageInfo(pageIndex)),
        [measure = std::move(measure)](const QVariantMap& reply) { return feedItems(reply, measure); }, context,
        std::move(done), std::move(failed));
}

std::optional<HotFeedCommands::Items> HotFeedCommands::feedItems(const QVariantMap& reply, const ItemMeasure& measure)
{
    // Checked first so that a bad reply is not taken for the end of the feed: an empty list gives
    // an empty page, a missing or differently typed field gives nullopt.
    if (ServerReply::data(reply).value("page_result").typeId() != QMetaType::QVariantList)
        return std::nullopt;
    Items items = VideoListModel::pageItems(reply);
    if (measure)
        for (const auto& item : items)
            measure(*item);
    return items;
}
