/*
 * Moves the focus between two inputs and a button and checks that the keyboard service follows,
 * both in its visible state and in the notifications it posts.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/Window.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class KeyboardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsForTheFirstInputAndHidesAfterTheLast()
    {
        TestHarness harness;
        KeyboardService& keyboard = KeyboardService::shared();
        // The service and the notification centre are shared, so the test starts from a hidden
        // keyboard and no counted posts.
        keyboard.hide();
        NotificationCenter::shared().clearPosted();
        Window window;
        auto* phone = new QLineEdit(&window);
        auto* password = new QLineEdit(&window);
        auto* button = new QPushButton("登录", &window);
        button->setFocusPolicy(Qt::StrongFocus);
        window.show();
        QApplication::setActiveWindow(&window);
        // Focus changes reach a child widget only while its window is active.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button->setFocus();
        QVERIFY(!keyboard.isVisible());
        // Activating the window may itself have moved the focus, so the counts start afresh here.
        NotificationCenter::shared().clearPosted();

        QVariantMap info;
        QObject scope;
        NotificationCenter::shared().addObserver(&scope, KeyboardService::willShowName,
                                                 [&](const Notification& n) { info = n.userInfo; });
        phone->setFocus();
        QVERIFY(keyboard.isVisible());
        QCOMPARE(info.value("height").toInt(), 216);
        password->setFocus();
        // Going from one input straight to another posts nothing new: still one show and no hide.
        QCOMPARE(NotificationCenter::shared().postCount(KeyboardService::willShowName), 1);
        QCOMPARE(NotificationCenter::shared().postCount(KeyboardService::willHideName), 0);
        button->setFocus();
        QVERIFY(!keyboard.isVisible());
        QCOMPARE(NotificationCenter::shared().postCount(KeyboardService::willHideName), 1);
    }
};

LUMEKO_TEST(KeyboardTest)
#include "KeyboardTest.moc"
