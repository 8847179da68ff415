#pragma once

#include <QString>

// What the gift senders card tells its host.
class GiftSendersCardViewDelegate {
public:
    virtual ~GiftSendersCardViewDelegate() = default;
    // The viewer closed the card.
    virtual void shutDownView() = 0;
    // After the first page: "YES" when the video received any gift, "NO" when none.
    virtual void loadVideoState(const QString& state) = 0;
};
