/*
 * Launches the app, taps the tab at index 3 and keeps the presented screen in `login`, which stays
 * null when that screen is of another class.
 */
#include "tests/shell/LoginOnLaunch.h"

#include "core/accounts/LoginViewController.h"
#include "core/shell/MainTabBarController.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

LoginOnLaunch::LoginOnLaunch(const std::function<void()>& beforeLaunch)
{
    ShellFixture::markGuideSeen();
    if (beforeLaunch)
        beforeLaunch();
    f.launch();
    f.driver().tap(f.tabs()->tabBar()->buttonAt(3));
    settle();
    login = qobject_cast<LoginViewController*>(f.presentedScreen());
}

void LoginOnLaunch::settle()
{
    f.window()->finishTransition();
    f.harness.advance(1000);
    f.harness.settle();
}

bool LoginOnLaunch::tapAndType(QLineEdit* field, const QString& text)
{
    if (!f.driver().tap(field))
        return false;
    // The keys go to whichever widget holds the focus after the tap, not straight to `field`, so
    // the tap has to have moved the focus first.
    QTest::keyClicks(QApplication::focusWidget(), text);
    settle();
    return true;
}

QStringList LoginOnLaunch::alerts()
{
    QStringList texts;
    for (const AlertSpec& alert : AlertCenter::shared().visible())
        texts.append(alert.message);
    return texts;
}
