#include "core/accounts/LoginViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/SocialClient.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/KeyboardPanel.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/shell/LoginOnLaunch.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {
// Window rows from `top` down that are not keyboard grey all across, each with its first
// wrong pixel.
QStringList notGreyBelow(const QImage& shot, int top)
{
    QStringList wrong;
    for (int y = top; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixelColor(x, y) != KeyboardPanel::grey) {
                wrong << QString("(%1, %2)").arg(x).arg(y);
                break;
            }
    return wrong;
}
}

class KeyboardStandInTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The keyboard slides in over the time its notification posts, as tall as the height it
    // posts, plain keyboard grey with no keys drawn; a tap on it reaches nothing under it
    // however much the screen there would do with it, while typing from the computer's
    // keyboard goes on into the field. Under the keyboard of the login screen lie the
    // agreement link (it opens a page), the QQ icon (it signs in through the server) and the
    // screen's background (it ends editing, checks the number and puts the keyboard away).
    void aTapOnTheKeyboardChangesNothingUnderIt_data()
    {
        QTest::addColumn<QString>("under");
        QTest::addColumn<bool>("leftOfIt");
        QTest::newRow("agreement link") << "agreementButton" << false;
        QTest::newRow("QQ icon") << "qqLogin" << false;
        QTest::newRow("background") << "agreementButton" << true;
    }
    void aTapOnTheKeyboardChangesNothingUnderIt()
    {
        QFETCH(QString, under);
        QFETCH(bool, leftOfIt);
        LoginOnLaunch s([]() { SocialClient::shared().setInstalled(SocialClient::QQ, true); });
        QVERIFY(s.login);
        SocialClient::shared().scriptLogin(SocialClient::QQ, 200,
                                           SocialAccount{QString(), "跑友", "qq-10001", "social-access-token",
                                                         QString(), QString()});
        QVariantMap posted;
        QObject scope;
        NotificationCenter::shared().addObserver(&scope, KeyboardService::willShowName,
                                                 [&](const Notification& n) { posted = n.userInfo; });
        Window* window = s.f.window();
        const QSize screen = window->size();
        const QString size = QString("%1x%2").arg(screen.width()).arg(screen.height());

        ClockAnimation::setInstant(false);
        QVERIFY(s.f.driver().tap(s.login->phoneField()));
        QTest::keyClicks(QApplication::focusWidget(), "138");
        const int height = posted.value("height").toInt();
        QCOMPARE(height, KeyboardService::height());
        QVERIFY(posted.value("duration").toLongLong() > 0);
        QVERIFY(window->grab().toImage().pixelColor(screen.width() / 2, screen.height() - 1) != KeyboardPanel::grey);
        s.f.harness.advance(posted.value("duration").toLongLong());
        const QImage shot = window->grab().toImage();
        QCOMPARE(notGreyBelow(shot, screen.height() - height), QStringList());
        QVERIFY(shot.pixelColor(screen.width() / 2, screen.height() - height - 1) != KeyboardPanel::grey);
        s.settle();
        TestHarness::grab(window, "keyboard-login-" + size);

        QWidget* target = s.f.driver().find(under);
        QVERIFY(target);
        const QRect onWindow(target->mapTo(window, QPoint(0, 0)), target->size());
        const QPoint at(leftOfIt ? 10 : onWindow.center().x(), onWindow.center().y());
        QVERIFY(at.y() >= screen.height() - height);
        const QStringList received = s.f.harness.commandsReceived();
        s.f.driver().tapAt(at);
        s.settle();
        QCOMPARE(s.f.harness.commandsReceived(), received);
        QCOMPARE(s.alerts(), QStringList());
        QVERIFY(!UserDefaults::shared().boolForKey("clickThirdLogin"));
        QVERIFY(s.f.loginPresented());
        QCOMPARE(s.login->navigationController()->topViewController(), s.login);
        QVERIFY(KeyboardService::shared().isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s.login->phoneField()));

        QTest::keyClicks(QApplication::focusWidget(), "0013");
        QCOMPARE(s.login->phoneField()->text(), QString("1380013"));
    }
};

LUMEKO_TEST(KeyboardStandInTest)
#include "KeyboardStandInTest.moc"
