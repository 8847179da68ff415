/*
 * Runs the card that sends one gift for a video. It asks for the catalogue, keeps the gifts the
 * signed-in user may give and offers them in a strip, while fillPersonInfo shows one gift in large
 * and clears the result of the last send. sendGiftClick disables the button for the length of a
 * request, and its outcomes all go through finishSending, which enables it again.
 */
#include "playback/SendGiftCardView.h"

#include "core/session/Session.h"
#include "core/ui/Look.h"
#include "core/ui/OneLineText.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "playback/PlaybackLook.h"
#include "playback/SendGiftCollectionViewCell.h"

#include <QPushButton>

namespace {
const QString sendTitle = QStringLiteral("发送");
const QString retryTitle = QStringLiteral("重新发送");
}

SendGiftCardView::SendGiftCardView(const QRect& frame, const QString& videoId, const QString& uploadUserId,
                                   QWidget* parent)
    : GiftCardView(frame, parent), videoId_(videoId), uploadUserId_(uploadUserId)
{
    setObjectName("SendGiftCardView");
    const bool large = isLarge();
    const qreal w = width();
    // takeCatalogue works on the strip and the labels, so the answer has to arrive after this
    // constructor has built them.
    requestCatalogue();

    buildTop({large ? "sendGiftcardplus" : "sendGiftcard", "guanbi02-nomal", large ? 68.0 : 55.0, large ? 40.0 : 30.0,
              large ? 61.0 : 51.0});
    // QRect::bottom() is y + height - 1, so the + 1 gives the picture's true lower edge and the 10
    // is the margin.
    addFirstLine(giftImageBig()->geometry().bottom() + 1 + 10);
    const qreal stripTop = firstLine()->y() + 0.5 + 10;
    addGiftCollection(QRectF(23, stripTop, w - 46, 44), QSizeF(44, 44));
    giftCollection()->registerClass<SendGiftCollectionViewCell>(SendGiftCollectionViewCell::reuseIdentifier);

    sendBtn_ = new QPushButton(sendTitle, this);
    sendBtn_->setObjectName("sendBtn");
    // The button starts 20 below the strip, which is 44 high. Its radius of 20 is half its height,
    // so the ends are fully round.
    sendBtn_->setGeometry(Look::frame(QRectF(40, stripTop + 44 + 20, w - 80, 40)));
    sendBtn_->setFont(Look::systemFont(14));
    Look::setButtonLook(sendBtn_, {.text = Qt::white, .background = Look::coral, .radius = 20});
    connect(sendBtn_, &QPushButton::clicked, this, &SendGiftCardView::sendGiftClick);

    const QSizeF mark = large ? QSizeF(60, 150) : QSizeF(40, 100);
    errorMessageImage_ = new QLabel(this);
    errorMessageImage_->setObjectName("errorMessageImage");
    errorMessageImage_->setScaledContents(true);
    errorMessageImage_->setGeometry(Look::frame(QRectF(w - 38 - mark.width(), 5, mark.width(), mark.height())));
    Look::setPicture(errorMessageImage_, "heixian");
    errorMessageImage_->hide();

    // Sits in the gap between strip and button: it starts 6 below the strip and is 10 high, which
    // leaves 4 above the button.
    errorMessage_ =
        Look::label(this, "errorMessage", QRectF(20, stripTop + 44 + 6, w - 40, 10), Look::coral, 10, Qt::AlignCenter);
    errorMessage_->hide();
}

bool SendGiftCardView::mayGive(const CatalogueGift& entry, qint64 userType)
{
    // A giftState below 10 rules a gift out for everyone. At 10 or more, a user of type 11 may
    // give any gift, while a user of type 10 may give one whose gift_type is "10" but not one with
    // "11".
    if (entry.giftState.integerValue() < 10)
        return false;
    return userType >= 11 || entry.gift->gift_type.text() == QLatin1String("10");
}

void SendGiftCardView::requestCatalogue()
{
    GiftCommands::catalogue(
        this, [this](const GiftCatalogue& catalogue) { takeCatalogue(catalogue); },
        [this](const CommandFailure& failure) {
            // Only a refusal shows its text and empties the strip; after any other failure the
            // card stays as it was.
            if (!failure.refused())
                return;
            SharedHelpers::showMessage(failure.text);
            takeCatalogue({});
        });
}

void SendGiftCardView::takeCatalogue(const GiftCatalogue& catalogue)
{
    setRecords({});
    const qint64 userType = Session::shared().sessionModel().user_type.integerValue();
    for (const CatalogueGift& entry : catalogue) {
        if (!mayGive(entry, userType))
            continue;
        // Clears a mark left on the record, so that pick(0) starts with no other gift picked.
        entry.gift->setPicked(false);
        appendRecord(entry.gift);
    }
    // With nothing to pick, the strip still has to be reloaded to drop the tiles of the records
    // cleared above.
    if (!emojiDataArray().isEmpty())
        pick(0);
    else
        reloadStrip();
}

CollectionViewCell* SendGiftCardView::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell =
        static_cast<SendGiftCollectionViewCell*>(view.dequeueReusableCell(SendGiftCollectionViewCell::reuseIdentifier));
    cell->setValueForGiftSenders(*emojiDataArray().at(path.item()));
    return cell;
}

void SendGiftCardView::fillPersonInfo(const Record& record)
{
    // Undoes the retry or sent title and the failure mark, which belong to the gift sent before.
    sendBtn_->setText(sendTitle);
    showFailure(false);
    OneLineText::show(giftName(), record->gift_name.text());
    ImageLoader::shared().setImage(giftImageBig(), record->icon_uri.text(), ImageAssets::named("noVideoData"));
}

void SendGiftCardView::shutDownBtnClick()
{
    // The delegate is held weakly, so the host may already be gone.
    if (auto* delegate = delegate_.get())
        delegate->closeGiftCards();
}

void SendGiftCardView::showFailure(bool shown)
{
    errorMessageImage_->setVisible(shown);
    errorMessage_->setVisible(shown);
    if (shown)
        errorMessage_->setText(QString::fromUtf8(sendFailedText));
}

void SendGiftCardView::finishSending(const QString& title)
{
    sendBtn_->setText(title);
    sendBtn_->setEnabled(true);
}

void SendGiftCardView::sendGiftClick()
{
    // Disabled before anything else, so a second click cannot send the gift twice while the
    // request runs.
    sendBtn_->setEnabled(false);
    sendBtn_->setText(QStringLiteral("发送中..."));
    const Record gift = model();
    // Without a video id, a picked gift or a gift id nothing is sent, and the button must be given
    // back here because no answer will come to do it.
    if (videoId_.isEmpty() || !gift || gift->gift_id.isEmpty())
        return finishSending(sendTitle);

    GiftCommands::sendGift(
        gift->gift_id.text(), videoId_, uploadUserId_, this,
        [this]() {
            finishSending(QStringLiteral("已发送，再发一个"));
            showFailure(false);
            // The host is told last, once the card's own state is settled; nothing after this call
            // touches the card, which the host may want to close.
            if (auto* delegate = delegate_.get())
                delegate->sendGiftSuccess();
        },
        [this](const CommandFailure&) {
            finishSending(retryTitle);
            // The mark stays visible during a retry, until a send succeeds or fillPersonInfo runs.
            showFailure(true);
        });
}
