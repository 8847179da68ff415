#pragma once

#include "playback/GiftSendersCardViewDelegate.h"
#include "playback/SendGiftCardViewDelegate.h"

#include <QStringList>
#include <QWidget>

class GiftCardView;

// A phone-sized screen that hosts a gift card and records what the card tells it.
class GiftCardHost : public QWidget, public SendGiftCardViewDelegate, public GiftSendersCardViewDelegate {
    Q_OBJECT
public:
    GiftCardHost();

    // The frame a detail screen gives a card of this base size, centred.
    QRect centred(QSizeF normal, QSizeF large) const;
    // Taps the middle of a gift in the card's strip, where it is on the screen now.
    bool tapStripItem(GiftCardView* card, int item);

    void closeGiftCards() override { ++closed; }
    void sendGiftSuccess() override { ++sent; }
    void shutDownView() override { ++closed; }
    void loadVideoState(bool receivedGifts) override { states.append(receivedGifts); }

    int closed = 0;
    int sent = 0;
    QList<bool> states;
};
