#include "core/accounts/LoginViewController.h"
#include "core/session/Session.h"
#include "platform/ui/KeyboardService.h"
#include "tests/shell/LoginOnLaunch.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class AlertTypingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Keys typed while an alert is up go to the alert, never into the field behind it: Return
    // presses its button, and the field, still in focus under the keyboard, takes the typing
    // again once it has gone, with no check of its own in between.
    void keysTypedWithAnAlertUpGoToTheAlert()
    {
        LoginOnLaunch s;
        QVERIFY(s.login);
        QVERIFY(s.tapAndType(s.login->phoneField(), "13800138000"));
        QVERIFY(s.tapAndType(s.login->password(), "abc12"));
        QVERIFY(s.f.driver().tap(s.login->loginButton()));
        s.settle();
        QCOMPARE(s.alerts(), QStringList{"密码是6位到20位的数字和字母"});
        QTest::keyClicks(QApplication::focusWidget(), "3x");
        QCOMPARE(s.login->password()->text(), QString("abc12"));
        QCOMPARE(s.alerts(), QStringList{"密码是6位到20位的数字和字母"});
        QVERIFY(KeyboardService::shared().isVisible());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        s.settle();
        QCOMPARE(s.alerts(), QStringList());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s.login->password()));
        QTest::keyClicks(QApplication::focusWidget(), "3");
        QCOMPARE(s.login->password()->text(), QString("abc123"));
        QVERIFY(s.f.driver().tap(s.login->loginButton()));
        QVERIFY(s.f.harness.waitFor([&]() { return Session::isSignedIn() && !s.f.loginPresented(); }));
        QCOMPARE(s.alerts(), QStringList());
    }
};

LUMEKO_TEST(AlertTypingTest)
#include "AlertTypingTest.moc"
