/*
 * Opens the two gift cards through the overlay on a real window and checks the dimmed layer, the
 * card's place, closing, replacing and the signal to the screen. Opening creates a layer called
 * hiddenView with a card on it, and closing makes the overlay's accessors return null again. The
 * card for sending shows at once, while the senders card stays unseen until the server has
 * answered.
 */
#include "core/ui/Toast.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/RotatingImageView.h"
#include "platform/ui/Window.h"
#include "playback/GiftCardOverlay.h"
#include "playback/GiftSendersCardView.h"
#include "playback/SendGiftCardView.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {
struct OverlayStage {
    OverlayStage()
    {
        harness.signIn();
        window.show();
    }
    // A card of that size, centred on the screen (to the point).
    static bool centred(const QWidget* card, QSize size)
    {
        // QRect::center() gives whole points, and a 300 wide card on a 375 wide screen would need
        // to start at 37.5. One point of difference each way is therefore accepted.
        const QPoint offset = card->geometry().center() - QRect(QPoint(0, 0), DeviceProfile::screenSize()).center();
        return card->size() == size && qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1;
    }
    // Members are built in this order and destroyed in reverse. The harness exists before the
    // window and outlasts it, the driver can take the window's address, and the overlay goes
    // first.
    TestHarness harness;
    Window window;
    ScreenDriver driver{&window};
    GiftCardOverlay overlay;
};
}

class GiftCardOverlayTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theSendGiftCardStandsOverADimmedWindow()
    {
        OverlayStage s;
        s.overlay.openSendGiftCard(&s.window, "30001", "10002");
        QWidget* dim = s.overlay.hiddenView();
        QVERIFY(dim && dim->isVisible());
        QCOMPARE(dim->window(), &s.window);
        QCOMPARE(dim->geometry(), QRect(QPoint(0, 0), DeviceProfile::screenSize()));
        QVERIFY(OverlayStage::centred(s.overlay.sendGiftCard(), QSize(300, 355)));
        QVERIFY(!s.overlay.giftSent()->isVisible());
        QVERIFY(s.harness.waitForReplies("giftspecification"));
        TestHarness::grab(&s.window, "gift-overlay-send");

        // A tap below the card closes it; one on the card does not.
        QVERIFY(s.driver.tap(s.overlay.sendGiftCard()));
        // The layer must still be there after the tap on the card, or the outside tap below would
        // prove nothing.
        QVERIFY(s.overlay.hiddenView());
        // On a 667 high screen the 355 high card ends near 511, so this point at 647 is well below
        // it.
        s.driver.tapAt(QPoint(20, DeviceProfile::screenSize().height() - 20));
        s.harness.settle();
        QVERIFY(!s.overlay.hiddenView());
        QVERIFY(!dim->isVisible());
    }

    void aSentGiftTurnsTheGlowAndTellsTheScreen()
    {
        OverlayStage s;
        QSignalSpy sent(&s.overlay, &GiftCardOverlay::giftAccepted);
        s.overlay.openSendGiftCard(&s.window, "30001", "10002");
        // The delegate method is called directly, as a card would do after a successful sending,
        // so no gift has to go through the server.
        s.overlay.sendGiftSuccess();
        QCOMPARE(sent.size(), 1);
        QVERIFY(s.overlay.giftSent()->isVisible());
        QVERIFY(s.overlay.giftSent()->isRotating());
        // A guarded pointer is needed because closing may delete the glow. The check below accepts
        // either outcome, a deleted glow or one that has stopped turning.
        QPointer<RotatingImageView> glow = s.overlay.giftSent();
        s.overlay.closeGiftCards();
        QVERIFY(!glow || !glow->isRotating());
        QVERIFY(!s.overlay.hiddenView());
    }

    void eachOpeningReplacesTheLastAndNeedsAVideo()
    {
        OverlayStage s;
        // Without a video id nothing is opened, not even the dimmed layer.
        s.overlay.openSendGiftCard(&s.window, QString(), "10002");
        QVERIFY(!s.overlay.hiddenView());
        s.overlay.openSendGiftCard(&s.window, "30001", "10002");
        QPointer<QWidget> first = s.overlay.hiddenView();
        s.overlay.openGiftSendersCard(&s.window, "30001");
        // Widgets released with deleteLater() stay alive until their deferred delete event is
        // handled. Sending those events now makes the check on the first layer independent of the
        // event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        QVERIFY(!s.overlay.sendGiftCard());
        QCOMPARE(s.window.findChildren<QWidget*>("hiddenView").size(), 1);
    }

    void theSendersCardShowsOnlyWhenThereAreGifts()
    {
        {
            // Each half has its own stage in its own scope, so the first window and overlay are
            // gone before the second case starts.
            OverlayStage s;
            s.overlay.openGiftSendersCard(&s.window, "30001");
            // The layer already exists here but is hidden; it becomes visible once the answer
            // brings gifts.
            QVERIFY(!s.overlay.hiddenView()->isVisible());
            QVERIFY(s.harness.waitFor([&]() { return s.overlay.hiddenView()->isVisible(); }));
            QVERIFY(s.overlay.giftSendersCard()->isVisible());
            QVERIFY(OverlayStage::centred(s.overlay.giftSendersCard(), QSize(300, 381)));
            s.overlay.shutDownView();
            QVERIFY(!s.overlay.hiddenView());
        }
        {
            OverlayStage s;
            s.overlay.openGiftSendersCard(&s.window, "30002");
            // For a video without gifts the toast is the sign that the answer has come, so the
            // overlay is checked only after it.
            QVERIFY(s.harness.waitFor([]() { return !Toast::visibleToasts().isEmpty(); }));
            QCOMPARE(Toast::visibleToasts().constFirst()->text(), QString("该视频暂未收到任何礼物"));
            // The unseen overlay leaves the window with the answer.
            QVERIFY(!s.overlay.hiddenView());
            QVERIFY(!s.overlay.giftSendersCard());
        }
    }
};

LUMEKO_TEST(GiftCardOverlayTest)
#include "GiftCardOverlayTest.moc"
