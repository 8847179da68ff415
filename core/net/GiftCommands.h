#pragma once

#include "core/model/GiftModel.h"
#include "core/model/ReceivedGiftModel.h"
#include "core/net/CommandFailure.h"

#include <QObject>

using Gifts = QList<std::shared_ptr<GiftModel>>;
using ReceivedGifts = QList<std::shared_ptr<ReceivedGiftModel>>;

// A catalogue row: the gift, and its "gift_state" (10 and up: on offer), which the gift record
// does not keep.
struct CatalogueGift {
    std::shared_ptr<GiftModel> gift;
    RecordValue giftState;
};
using GiftCatalogue = QList<CatalogueGift>;

// Gifts: the catalogue, giving one, who gave a video which gift, and what the signed-in user's
// videos received.
class GiftCommands {
public:
    // "giftspecification": every gift of the catalogue, those nobody may give included.
    static void catalogue(QObject* context, std::function<void(const GiftCatalogue&)> done, FailureHandler failed);
    // "sendgift": `giftId` to the video `videoId` of the user `receiverId`.
    static void sendGift(const QString& giftId, const QString& videoId, const QString& receiverId, QObject* context,
                         std::function<void()> done, FailureHandler failed);
    // "giftreceivedbyvideo", page `pageIndex`, each row a gift with its giver.
    static void giftsOfVideo(const QString& videoId, int pageIndex, QObject* context,
                             std::function<void(const Gifts&)> done, FailureHandler failed);
    // "giftreceived", page `pageIndex`.
    static void receivedGifts(int pageIndex, QObject* context, std::function<void(const ReceivedGifts&)> done,
                              FailureHandler failed);

    static GiftCatalogue parseCatalogue(const QVariantMap& reply);
    static Gifts parseGiftPage(const QVariantMap& reply);
    static ReceivedGifts parseReceivedGifts(const QVariantMap& reply);
};
