/*
 * Runs the login screen in a small app for the account tests. The constructor sets the screen
 * size, runs the test's preparation and only then presents the login screen, so the apps a test
 * installs are in place by that time. Tests act through the driver and move time and traffic on
 * through the harness.
 */
#include "tests/accounts/LoginFlow.h"

#include "platform/services/SocialClient.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/DeviceProfile.h"

#include <QLineEdit>
#include <QTest>

LoginFlow::LoginFlow(QSize screen, std::function<void()> beforeLogin)
{
    DeviceProfile::setScreenSize(screen);
    window = std::make_unique<Window>();
    root = new BaseViewController;
    window->setRootViewController(root);
    window->show();
    driver = std::make_unique<ScreenDriver>(window.get());
    if (beforeLogin)
        beforeLogin();
    LoginViewController::presentFrom(root, false);
    nav = qobject_cast<NavigationController*>(window->presentedViewController());
    login = qobject_cast<LoginViewController*>(nav->rootViewController());
    h.settle();
}

LoginFlow::~LoginFlow()
{
    // The window goes while the harness still lives, so work queued by its closing can run.
    window.reset();
    h.settle();
}

ViewController* LoginFlow::top() const
{
    return nav ? nav->topViewController() : nullptr;
}

bool LoginFlow::flowClosed()
{
    finishTransitions();
    // Runs the pending deleteLater calls, so that the weak nav turns null if the controller was
    // waiting for its deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !window->presentedViewController() && !nav;
}

void LoginFlow::finishTransitions()
{
    h.advance(std::max(NavigationController::transitionMs, Window::presentMs));
    h.settle();
}

QStringList LoginFlow::alerts()
{
    QStringList messages;
    for (const AlertSpec& alert : AlertCenter::shared().visible())
        messages.append(alert.message);
    return messages;
}

bool LoginFlow::waitUntil(const std::function<bool()>& condition)
{
    const bool met = h.waitFor(condition);
    h.settle();
    return met;
}

bool LoginFlow::nothingSent(const QString& command)
{
    // A true result costs the full wait; a request of this command received earlier in the flow
    // makes it false.
    return !h.waitFor([&] { return h.server().count(command) > 0; }, 300);
}

void LoginFlow::type(const QString& field, const QString& text)
{
    QVERIFY(driver->type(field, text));
}

void LoginFlow::installSocialApps()
{
    for (auto app : {SocialClient::WechatSession, SocialClient::QQ, SocialClient::Sina})
        SocialClient::shared().setInstalled(app, true);
}
