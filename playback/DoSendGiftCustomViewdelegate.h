#pragma once

// What the send-gift card tells its host.
class DoSendGiftCustomViewdelegate {
public:
    virtual ~DoSendGiftCustomViewdelegate() = default;
    // The viewer closed the card.
    virtual void doGiftshutDownView() = 0;
    // The server accepted a gift.
    virtual void sendGiftSuccess() = 0;
};
