/*
 * Adds sending to GiftCardView. The video and its uploader are fixed at construction and have no
 * setters, so another video needs another card. The overrides supply the filling, closing and cell
 * making, while the private methods carry the catalogue and send requests. The host hears of a
 * close or an accepted gift through the weakly held delegate.
 */
#pragma once

#include "core/net/GiftCommands.h"
#include "core/shell/WeakDelegate.h"
#include "playback/GiftCardView.h"
#include "playback/SendGiftCardViewDelegate.h"

class QPushButton;

// The card over the detail screen that gives one gift of the catalogue to the video's uploader.
class SendGiftCardView : public GiftCardView {
    Q_OBJECT
public:
    // Read with QString::fromUtf8, so these bytes must stay UTF-8.
    static constexpr auto sendFailedText = "对不起，礼物发送失败！";

    SendGiftCardView(const QRect& frame, const QString& videoId, const QString& uploadUserId,
                     QWidget* parent = nullptr);

    // Held weakly.
    void setDelegate(SendGiftCardViewDelegate* delegate) { delegate_.set(delegate); }

    QString videoId() const { return videoId_; }
    QString uploadUserId() const { return uploadUserId_; }
    QPushButton* sendBtn() const { return sendBtn_; }
    QLabel* errorMessageImage() const { return errorMessageImage_; }
    QLabel* errorMessage() const { return errorMessage_; }

    void fillPersonInfo(const Record& record) override;
    void shutDownBtnClick() override;
    void sendGiftClick();

    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;

    // Which catalogue rows a viewer of `userType` may give.
    static bool mayGive(const CatalogueGift& entry, qint64 userType);

private:
    void requestCatalogue();
    // Replaces the whole strip; an empty catalogue empties it.
    void takeCatalogue(const GiftCatalogue& catalogue);
    void showFailure(bool shown);
    // Enables the button again under the given title. Each way out of sendGiftClick must come
    // through here, or the button stays disabled.
    void finishSending(const QString& title);

    WeakDelegate<SendGiftCardViewDelegate> delegate_;
    QString videoId_;
    QString uploadUserId_;
    QLabel* errorMessageImage_ = nullptr;
    QLabel* errorMessage_ = nullptr;
    QPushButton* sendBtn_ = nullptr;
};
