#pragma once

#include "platform/ui/RotatingImageView.h"
#include "playback/GiftSendersCardView.h"
#include "playback/GiftSendersCardViewDelegate.h"
#include "playback/SendGiftCardView.h"
#include "playback/SendGiftCardViewDelegate.h"

#include <QObject>
#include <QPointer>

class Window;

// The gift cards of the detail screen over a dimmed window: the send-gift card with its glow,
// and the senders card, shown only once its list says the video has gifts. A new dim view and
// card are made at each opening; a tap above or below the card closes it.
class GiftCardOverlay : public QObject, public SendGiftCardViewDelegate, public GiftSendersCardViewDelegate {
    Q_OBJECT
public:
    explicit GiftCardOverlay(QObject* parent = nullptr);
    ~GiftCardOverlay() override;

    // Nothing without a video id.
    void openSendGiftCard(Window* window, const QString& videoId, const QString& uploadUserId);
    void openGiftSendersCard(Window* window, const QString& videoId);
    // Both cards and the dim view go; the glow stops.
    void close();

    QWidget* hiddenView() const { return hiddenView_; }
    SendGiftCardView* sendGiftCard() const { return sendGiftCard_; }
    GiftSendersCardView* giftSendersCard() const { return giftSendersCard_; }
    RotatingImageView* giftSent() const { return giftSent_; }

    // SendGiftCardViewDelegate
    void closeGiftCards() override { close(); }
    // The glow turns behind the card and the screen is told, to reload the gift count.
    void sendGiftSuccess() override;
    // GiftSendersCardViewDelegate
    void shutDownView() override { close(); }
    void loadVideoState(bool receivedGifts) override;

Q_SIGNALS:
    void giftAccepted();

private:
    QWidget* newHiddenView(Window* window);
    void addTapAreas(int cardHeight);

    QPointer<QWidget> hiddenView_;
    QPointer<SendGiftCardView> sendGiftCard_;
    QPointer<GiftSendersCardView> giftSendersCard_;
    QPointer<RotatingImageView> giftSent_;
};
