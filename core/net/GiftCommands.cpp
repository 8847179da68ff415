/*
 * Sends the gift commands through CommandCall and turns the replies into lists of gift records.
 * Each list request names the parser for its answer, and the two paged ones also name
 * "page_result", the field their rows are in. The catalogue is read row by row instead, because
 * each row's state has to be kept beside its gift.
 */
#include "core/net/GiftCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "core/net/ReplyRecords.h"

void GiftCommands::catalogue(QObject* context, std::function<void(const GiftCatalogue&)> done, FailureHandler failed)
{
    CommandCall::send<GiftCatalogue>(Envelope::make("giftspecification"), parseCatalogue, context, std::move(done),
                                     std::move(failed));
}

void GiftCommands::sendGift(const QString& giftId, const QString& videoId, const QString& receiverId, QObject* context,
                            std::function<void()> done, FailureHandler failed)
{
    const QVariantMap info{{"gift_id", giftId}, {"video_id", videoId}, {"user_id", receiverId}};
    CommandCall::send(Envelope::make("sendgift", info), context, std::move(done), std::move(failed));
}

void GiftCommands::giftsOfVideo(const QString& videoId, int pageIndex, QObject* context,
                                std::function<void(const Gifts&)> done, FailureHandler failed)
{
    QVariantMap info = Envelope::pageInfo(pageIndex);
    // Without a video id the field is left out, not sent empty.
    if (!videoId.isEmpty())
        info.insert("video_id", videoId);
    CommandCall::sendNeeding<Gifts>(Envelope::make("giftreceivedbyvideo", info), QStringLiteral("page_result"),
                                    parseGiftPage, context, std::move(done), std::move(failed));
}

void GiftCommands::receivedGifts(int pageIndex, QObject* context, std::function<void(const ReceivedGifts&)> done,
                                 FailureHandler failed)
{
    CommandCall::sendNeeding<ReceivedGifts>(Envelope::make("giftreceived", Envelope::pageInfo(pageIndex)),
                                            QStringLiteral("page_result"), parseReceivedGifts, context, std::move(done),
                                            std::move(failed));
}

GiftCatalogue GiftCommands::parseCatalogue(const QVariantMap& reply)
{
    GiftCatalogue catalogue;
    // A "gift_result" that is missing or no list turns into an empty list here, so the outcome is
    // an empty catalogue and not a failure.
    for (const QVariant& row : ServerReply::data(reply).value("gift_result").toList()) {
        const QVariantMap map = row.toMap();
        auto gift = std::make_shared<GiftModel>();
        gift->setValuesForKeysWithDictionary(map);
        // Rows are kept whatever their state: one with "gift_state" 5 is not on offer but is still
        // in the list, so a caller that offers gifts has to filter. The state is taken from the
        // row's map because the gift record does not keep it.
        catalogue.append({gift, RecordValue(map.value("gift_state"))});
    }
    return catalogue;
}

Gifts GiftCommands::parseGiftPage(const QVariantMap& reply)
{
    return ReplyRecords::shared<GiftModel>(reply, "page_result");
}

ReceivedGifts GiftCommands::parseReceivedGifts(const QVariantMap& reply)
{
    return ReplyRecords::shared<ReceivedGiftModel>(reply, "page_result");
}
