#pragma once

#include "core/shell/FirstRunGuideViewControllerDelegate.h"
#include "platform/services/LocalNotificationCenter.h"
#include "platform/services/MessagingConnectionStatusDelegate.h"
#include "platform/services/MessagingReceiveDelegate.h"
#include "platform/ui/TabBarControllerDelegate.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <memory>
#include <optional>

class MainTabBarController;
class Window;

// The application's delegate: builds the window, chooses between the first-run guide and the
// tab shell, starts the outside services and restores the session; then receives what the
// platform and the messaging client deliver, gates the tabs and routes URLs.
class AppDelegate : public QObject,
                    public MessagingReceiveDelegate,
                    public MessagingConnectionStatusDelegate,
                    public TabBarControllerDelegate,
                    public FirstRunGuideViewControllerDelegate {
    Q_OBJECT
public:
    struct LaunchOptions {
        // The payload of the remote notification the app was launched from.
        std::optional<QVariantMap> remoteNotification;
    };

    static constexpr qint64 launchRouteDelayMs = 1000;
    static constexpr qint64 localNotificationDelayMs = 1000;

    AppDelegate();
    ~AppDelegate() override;

    // Start-up, in its fixed order; every step leaves its name in launchTrace(). What the first
    // frame shows is made here; the rest runs next on the main thread.
    bool didFinishLaunchingWithOptions(const LaunchOptions& options = {});
    QStringList launchTrace() const { return trace_; }
    Window* window() const { return window_.get(); }

    // The platform's callbacks.
    void didRegisterUserNotificationSettings(int types);
    void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& token);
    void didReceiveRemoteNotification(const QVariantMap& userInfo);
    void didReceiveLocalNotification(const LocalNotification& notification);
    // Both ways a URL is opened into the app end here; the answer is the handler's.
    bool openURL(const QUrl& url);
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    void applicationDidBecomeActive();
    void applicationWillTerminate();

    // The tab gate.
    bool shouldSelectViewController(TabBarController* tabs, ViewController* controller) override;
    void didSelectViewController(TabBarController* tabs, ViewController* controller) override;
    // The first-run guide is done.
    void firstRunGuideFinished() override;

    // The messaging client, on its own thread.
    void onReceived(const MessagingMessage& message, int left) override;
    bool onCustomLocalNotification(const MessagingMessage& message, const QString& senderName) override;
    bool acknowledgesMessages() const override { return true; }
    void onConnectionStatusChanged(int status) override;

    // The first run of this build shows the guide.
    static bool isFirstRunOfThisBuild();

private:
    void step(const QString& name) { trace_.append(name); }
    void connectPlatform();
    void startAfterFirstFrame(const LaunchOptions& options);
    MainTabBarController* makeTabController();
    void registerRemoteNotification();
    void startServices();
    void startSocialClient();
    void messageNotified(const MessagingMessage& message);
    void connectionStatusChanged(int status);
    void routeRemoteNotification(const QVariantMap& userInfo);
    static void route(const QString& kind, const QString& questionId);

    std::unique_ptr<Window> window_;
    QStringList trace_;
    // Main thread: messages dropped as delivered twice, by service id, until their
    // per-message notification has passed.
    QSet<QString> deliveredTwice_;
};
