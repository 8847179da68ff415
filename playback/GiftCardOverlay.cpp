/*
 * Lays one dim view over the window at a time and puts either gift card on it. The send card is
 * shown at once, while the senders card stays hidden until its loadVideoState call reports gifts.
 * Each way out, whether a tap area, a card's delegate call, a new opening or the destructor, runs
 * through close(). The pointers are guarded, so they turn null if the window deletes the views
 * first.
 */
#include "playback/GiftCardOverlay.h"

#include "core/ui/Toast.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/RotatingImageView.h"
#include "platform/ui/TapRecognizer.h"
#include "platform/ui/Window.h"
#include "playback/GiftSendersCardView.h"
#include "playback/PlaybackLook.h"
#include "playback/SendGiftCardView.h"

namespace {

bool largeScreen()
{
    return DeviceProfile::screenSize() == QSize(414, 736);
}

// On a 375 by 667 screen a 300 by 355 card gets left 37.5 and top 156 before PlaybackLook::frame
// turns the result into a QRect.
QRect centred(QSizeF size)
{
    const QSize s = DeviceProfile::screenSize();
    return PlaybackLook::frame(
        QRectF((s.width() - size.width()) / 2, (s.height() - size.height()) / 2, size.width(), size.height()));
}
}

GiftCardOverlay::GiftCardOverlay(QObject* parent) : QObject(parent) {}

GiftCardOverlay::~GiftCardOverlay()
{
    close();
}

// Closing first keeps a second opening from leaving the earlier dim view behind in its window,
// since hiddenView_ can hold just one.
QWidget* GiftCardOverlay::newHiddenView(Window* window)
{
    close();
    hiddenView_ = new QWidget;
    hiddenView_->setObjectName("hiddenView");
    hiddenView_->setGeometry(QRect(QPoint(0, 0), DeviceProfile::screenSize()));
    Look::setPanel(hiddenView_, Look::dim);
    if (window)
        window->addOverlay(hiddenView_);
    return hiddenView_;
}

// Covers the full-width strips above and below the card; the areas beside it get no recognizer.
// For a height of 355 on a 667 screen each band is (667 - 355) / 2 = 156, and the lower one starts
// at 511.
void GiftCardOverlay::addTapAreas(int cardHeight)
{
    const QSize s = DeviceProfile::screenSize();
    const int band = (s.height() - cardHeight) / 2;
    for (const QRect& frame : {QRect(0, 0, s.width(), band), QRect(0, s.height() - band, s.width(), band)}) {
        auto* area = new QWidget(hiddenView_);
        area->setObjectName("tapArea");
        area->setGeometry(frame);
        area->show();
        TapRecognizer::attach(area, [this]() { close(); });
    }
}

void GiftCardOverlay::openSendGiftCard(Window* window, const QString& videoId, const QString& uploadUserId)
{
    // Tested before newHiddenView, so a call without an id leaves a card that is already open in
    // place.
    if (videoId.isEmpty())
        return;
    QWidget* overlay = newHiddenView(window);
    const bool large = largeScreen();
    const QRect frame = centred(large ? QSizeF(340, 427.33) : QSizeF(300, 355));
    const QPixmap glow = ImageAssets::named(large ? "guang01plus" : "guang01");
    const QSize glowSize = large ? glow.size() / 3 : glow.size() / 2;
    // Made before the card because Qt stacks later siblings on top: the glow has to turn behind
    // it. It stays hidden until sendGiftSuccess.
    giftSent_ = new RotatingImageView(glow, overlay);
    giftSent_->setObjectName("giftSent");
    giftSent_->setGeometry((DeviceProfile::screenSize().width() - glowSize.width()) / 2,
                           frame.top() - (large ? 150 : 105), glowSize.width(), glowSize.height());
    giftSent_->hide();
    sendGiftCard_ = new SendGiftCardView(QRect(QPoint(0, 0), frame.size()), videoId, uploadUserId, overlay);
    sendGiftCard_->move(frame.topLeft());
    sendGiftCard_->setDelegate(this);
    sendGiftCard_->show();
    addTapAreas(frame.height());
    overlay->show();
    overlay->raise();
}

void GiftCardOverlay::openGiftSendersCard(Window* window, const QString& videoId)
{
    QWidget* overlay = newHiddenView(window);
    overlay->hide();
    const QRect frame = centred(largeScreen() ? QSizeF(340, 449.67) : QSizeF(300, 381));
    giftSendersCard_ = new GiftSendersCardView(QRect(QPoint(0, 0), frame.size()), videoId, overlay);
    giftSendersCard_->move(frame.topLeft());
    giftSendersCard_->setDelegate(this);
    addTapAreas(frame.height());
}

void GiftCardOverlay::loadVideoState(bool receivedGifts)
{
    if (receivedGifts && hiddenView_ && giftSendersCard_) {
        giftSendersCard_->show();
        hiddenView_->show();
        hiddenView_->raise();
        return;
    }
    // The waiting overlay would stay in the window, unseen, taking every tap.
    close();
    Toast::showIconAlert(QStringLiteral("该视频暂未收到任何礼物"));
}

void GiftCardOverlay::close()
{
    if (giftSent_)
        giftSent_->stopRotating();
    if (hiddenView_) {
        // Taken off at once; deleted later because a tap on it may be what closes it.
        hiddenView_->hide();
        hiddenView_->setParent(nullptr);
        hiddenView_->deleteLater();
    }
    // With the pointers cleared, a repeated close() finds nothing to do and the getters return
    // null at once, though the deletion itself is still pending.
    hiddenView_.clear();
    sendGiftCard_.clear();
    giftSendersCard_.clear();
    giftSent_.clear();
}

void GiftCardOverlay::sendGiftSuccess()
{
    // The glow is null once the send card has been closed; the signal still goes out, so the gift
    // count can be reloaded.
    if (giftSent_) {
        giftSent_->show();
        giftSent_->startRotating(4000, 500);
    }
    Q_EMIT giftAccepted();
}
