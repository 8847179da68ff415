/*
 * Sets up a small app around the settings screens for each test: messaging, push and opener
 * singletons are reset, then a navigation controller goes into a window and is shown. Tests push a
 * screen, act on it, and let transitions and pending work finish before checking. Teardown settles
 * first, then resets again.
 */
#include "tests/settings/SettingsFixture.h"

#include "core/notices/NoticeConnection.h"
#include "core/session/Session.h"
#include "core/ui/BaseViewController.h"
#include "platform/foundation/Configuration.h"
#include "platform/services/Analytics.h"
#include "platform/services/MessagingClient.h"
#include "platform/services/PushRegistry.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/DeviceProfile.h"
#include "tests/support/MineRoot.h"
#include "tools/devserver/transport/MessagingHub.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

// The default QSize is invalid and leaves the device profile as it was.
SettingsFixture::ScreenChoice::ScreenChoice(QSize screen)
{
    if (screen.isValid())
        DeviceProfile::setScreenSize(screen);
}

SettingsFixture::SettingsFixture(QSize screen) : screenChoice_(screen), nav(new MainNavigationController(new MineRoot))
{
    MessagingClient::resetForTesting();
    PushRegistry::shared().resetForTesting();
    UrlOpener::shared().resetForTesting();
    // Must follow the reset above, which would otherwise discard this set-up.
    MessagingClient::shared().initWithAppKey(Configuration::value("messaging/app_key"));
    NoticeConnection::installSessionHooks();
    window.setRootViewController(nav);
    window.show();
}

SettingsFixture::~SettingsFixture()
{
    // Pending work finishes while the window and client still exist, since members are destroyed
    // after this body.
    harness.settle();
    MessagingClient::resetForTesting();
    PushRegistry::shared().resetForTesting();
}

void SettingsFixture::push(ViewController* screen)
{
    nav->pushViewController(screen, false);
    finishTransitions();
}

void SettingsFixture::finishTransitions()
{
    nav->finishTransition();
    window.finishTransition();
    harness.settle();
}

bool SettingsFixture::signInAndConnect()
{
    harness.signIn();
    Session::shared().connectMessaging();
    // Connecting is asynchronous, so the server's view decides; userId() has to match the user the
    // harness signs in.
    return harness.waitFor([this]() { return harness.server().messaging().isOnline(userId()); });
}

SettingsFixture::HomeOverride::HomeOverride(const QString& path) : saved_(qgetenv("HOME"))
{
    qputenv("HOME", path.toUtf8());
}

SettingsFixture::HomeOverride::~HomeOverride()
{
    qputenv("HOME", saved_);
}

void SettingsFixture::writeFile(const QString& path, qint64 bytes)
{
    // Opening a file for writing does not create its parent folders.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(bytes, 'x'));
}

QStringList SettingsFixture::analytics(const QString& kind)
{
    QStringList names;
    for (const QJsonObject& entry : Analytics::entries())
        if (entry.value("kind").toString() == kind)
            names.append(entry.value("name").toString());
    return names;
}
