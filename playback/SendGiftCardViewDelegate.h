#pragma once

// What the send-gift card tells its host.
class SendGiftCardViewDelegate {
public:
    virtual ~SendGiftCardViewDelegate() = default;
    // The viewer closed the card.
    virtual void closeGiftCards() = 0;
    // The server accepted a gift.
    virtual void sendGiftSuccess() = 0;
};
