#pragma once

// What the gift senders card tells its host.
class GiftSendersCardViewDelegate {
public:
    virtual ~GiftSendersCardViewDelegate() = default;
    // The viewer closed the card.
    virtual void shutDownView() = 0;
    // After the first page: whether the video received any gift.
    virtual void loadVideoState(bool receivedGifts) = 0;
};
