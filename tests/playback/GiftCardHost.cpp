/*
 * Gives gift cards a dimmed, screen-sized parent widget and turns card sizes and strip items into
 * host coordinates for placing and tapping.
 */
#include "tests/playback/GiftCardHost.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/DeviceProfile.h"
#include "playback/GiftCardView.h"
#include "tests/support/ScreenDriver.h"

#include <cmath>

GiftCardHost::GiftCardHost()
{
    resize(DeviceProfile::screenSize());
    QPalette dim = palette();
    dim.setColor(QPalette::Window, QColor(0x4c, 0x4c, 0x4c));
    setPalette(dim);
    setAutoFillBackground(true);
    show();
}

QRect GiftCardHost::centred(QSizeF normal, QSizeF large) const
{
    const QSizeF size = GiftCardView::isLarge() ? large : normal;
    // The position is cut down and the size rounded: a 300 wide card on a 375 wide host starts at
    // 37, not 37.5.
    return QRect(int((width() - size.width()) / 2), int((height() - size.height()) / 2), int(std::round(size.width())),
                 int(std::round(size.height())));
}

bool GiftCardHost::tapStripItem(GiftCardView* card, int item)
{
    const QRectF frame = card->giftCollection()->layout()->frameForItem(IndexPath::forItem(item));
    // Layout frames count from the start of the strip's content, so the scroll offset is taken off
    // to find the visible place.
    const QPoint inStrip = (frame.center() - card->giftCollection()->contentOffset()).toPoint();
    return ScreenDriver(this).tapAt(card->giftCollection()->mapTo(this, inStrip)) != nullptr;
}
