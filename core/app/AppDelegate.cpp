#include "core/app/AppDelegate.h"

#include "core/accounts/LoginViewController.h"
#include "core/app/DamagedFilesAlert.h"
#include "core/app/NavigationBarAppearance.h"
#include "core/app/WeChatPayRoute.h"
#include "core/net/BodyCipher.h"
#include "core/notices/CountedNoticeMessage.h"
#include "core/notices/NoticeConnection.h"
#include "core/notices/NoticeDecoder.h"
#include "core/notices/NoticeInbox.h"
#include "core/notices/NoticeKinds.h"
#include "core/notices/NoticeReadState.h"
#include "core/notices/NoticeTextMessage.h"
#include "core/notices/UncountedNoticeMessage.h"
#include "core/session/LastReadStamps.h"
#include "core/session/NetworkMonitor.h"
#include "core/session/Session.h"
#include "core/shell/FirstRunGuideViewController.h"
#include "core/shell/LoginPresenter.h"
#include "core/shell/MainTabBarController.h"
#include "core/shell/Router.h"
#include "core/shell/ShellNotifications.h"
#include "core/shell/ShellRoutes.h"
#include "core/shell/TabBarCustomBadge.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/StoredFile.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "platform/services/ApplicationIconBadge.h"
#include "platform/services/MessagingClient.h"
#include "platform/services/PushRegistry.h"
#include "platform/services/SocialClient.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/AppLifecycle.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace {

// The screen in front is the login screen, alone or at the root of its navigation.
bool isLoginFlow(ViewController* front)
{
    if (auto* navigation = dynamic_cast<NavigationController*>(front))
        front = navigation->rootViewController();
    return dynamic_cast<LoginViewController*>(front) != nullptr;
}
const QString buildNumber = QStringLiteral(LUMEKO_BUILD_NUMBER);

bool pushSwitchedOff()
{
    return UserDefaults::shared().boolForKey("PUSHSTATE");
}

// Notices come only from the notice senders; anything else is not the server speaking.
bool isNotice(const MessagingMessage& message)
{
    return NoticeKinds::isNoticeKind(message.targetId);
}
}

AppDelegate::AppDelegate()
{
    connectPlatform();
}

AppDelegate::~AppDelegate()
{
    MessagingClient& client = MessagingClient::shared();
    client.setReceiveMessageDelegate(nullptr);
    client.setConnectionStatusDelegate(nullptr);
    PushRegistry::shared().setDeviceTokenHandler({});
    PushRegistry::shared().setUserNotificationSettingsHandler({});
    PushRegistry::shared().setRemoteNotificationHandler({});
    LocalNotificationCenter::shared().setTapHandler({});
}

void AppDelegate::connectPlatform()
{
    PushRegistry& push = PushRegistry::shared();
    push.setUserNotificationSettingsHandler([this](int types) { didRegisterUserNotificationSettings(types); });
    push.setDeviceTokenHandler(
        [this](const QByteArray& token) { didRegisterForRemoteNotificationsWithDeviceToken(token); });
    push.setRemoteNotificationHandler([this](const QVariantMap& payload) { didReceiveRemoteNotification(payload); });
    LocalNotificationCenter::shared().setTapHandler(
        [this](const LocalNotification& notification) { didReceiveLocalNotification(notification); });
    AppLifecycle& lifecycle = AppLifecycle::shared();
    connect(&lifecycle, &AppLifecycle::didEnterBackground, this, &AppDelegate::applicationDidEnterBackground);
    connect(&lifecycle, &AppLifecycle::willEnterForeground, this, &AppDelegate::applicationWillEnterForeground);
    connect(&lifecycle, &AppLifecycle::willTerminate, this, &AppDelegate::applicationWillTerminate);
    connect(&lifecycle, &AppLifecycle::didBecomeActive, this, &AppDelegate::applicationDidBecomeActive);
}

bool AppDelegate::isFirstRunOfThisBuild()
{
    return UserDefaults::shared().stringForKey("CFBundleVersion") != buildNumber;
}

MainTabBarController* AppDelegate::makeTabController()
{
    auto* tabs = new MainTabBarController;
    tabs->setDelegate(this);
    return tabs;
}

bool AppDelegate::didFinishLaunchingWithOptions(const LaunchOptions& options)
{
    // A screen the app cannot open would only show itself at a user's tap; refuse to start.
    if (const QStringList missing = Router::unserved(); !missing.isEmpty()) {
        for (const QString& name : missing)
            qCritical("No screen for route \"%s\"", qPrintable(name));
        return false;
    }
    // The first screen sends its first request while being built; the device key it seals with
    // is derived meanwhile on the pool, OpenSSL's start with it.
    Dispatch::global(&BodyCipher::prepareDeviceKey);
    // Before anything of this run is written: what a run ended mid-write left goes, and the
    // home is the user's alone.
    StoredFile::removeLeftoverTemporaries(Sandbox::root());
    Sandbox::makeOwnerOnly();
    window_ = std::make_unique<Window>();
    window_->show();
    AppLifecycle::shared().followWindow(window_.get());
    step("window");

    NavigationBarAppearance::install();
    step("navigationBarAppearance");

    // The session comes back before any tab is built: the first screens ask the server as the
    // signed-in user (the channel list in the user's own order, the mine tab's counts).
    Session& session = Session::shared();
    session.restoreSession();
    session.restoreDisplayProfile();
    step("restoreSession");

    if (isFirstRunOfThisBuild()) {
        auto* guide = new FirstRunGuideViewController;
        guide->setDelegate(this);
        window_->setRootViewController(guide);
        // Stored before the first page is seen: a guide left half-way is not shown again. The
        // new fans count from now for whoever is signed in, or for the first to sign in.
        LastReadStamps::save(QStringLiteral("lastFansTime"));
        UserDefaults& defaults = UserDefaults::shared();
        defaults.setObject("CFBundleVersion", buildNumber);
        defaults.synchronize();
        step("guide");
    } else {
        MainTabBarController* tabs = makeTabController();
        window_->setRootViewController(tabs);
        TabBarCustomBadge::setTabIconWidth(tabs->tabBar(), 50);
        TabBarCustomBadge::setBadgeTop(tabs->tabBar(), 25);
        step("tabController");
    }
    // The first screen is all the first frame shows; the rest of the start-up follows it, in
    // its order, once the window has had its turn to paint.
    Dispatch::main(this, [this, options]() { startAfterFirstFrame(options); });
    return true;
}

void AppDelegate::startAfterFirstFrame(const LaunchOptions& options)
{
    Session& session = Session::shared();
    session.setTokenRefreshRetries(0);
    step("resetTokenRetries");

    startServices();
    registerRemoteNotification();

    NetworkMonitor::start();
    step("reachability");

    DamagedFilesAlert::showIfAny();
    NoticeReadState::reconcileUnreadCounts();

    MessagingClient& client = MessagingClient::shared();
    client.initWithAppKey(Configuration::value("messaging/app_key"));
    NoticeConnection::installSessionHooks();
    step("messagingStart");

    if (pushSwitchedOff()) {
        client.disconnect();
        step("messagingDisconnect");
    } else if (Session::isSignedIn()) {
        session.connectMessaging();
        step("messagingConnect");
    }

    client.registerMessageType<CountedNoticeMessage>();
    client.registerMessageType<UncountedNoticeMessage>();
    step("registerMessageTypes");

    client.setReceiveMessageDelegate(this);
    client.setConnectionStatusDelegate(this);
    client.setAcceptsUnknownMessageTypes(true);
    step("messagingDelegates");

    startSocialClient();

    if (options.remoteNotification) {
        const QVariantMap payload = *options.remoteNotification;
        Dispatch::after(launchRouteDelayMs, this, [this, payload]() { routeRemoteNotification(payload); });
        step("launchNotification");
    }
}

void AppDelegate::startServices()
{
    // The usage reporter and the install attribution, each with its channel; their ids stay in
    // the configuration.
    Analytics& analytics = Analytics::shared();
    analytics.startWithChannel(Configuration::value("analytics/channel"));
    analytics.startWithChannel(Configuration::value("analytics/attribution_channel"));
    step("analytics");
}

void AppDelegate::startSocialClient()
{
    // The social client reads its QQ, WeChat and Weibo settings itself; the second usage
    // reporter starts with its own channel and the app version.
    SocialClient::shared();
    Analytics& analytics = Analytics::shared();
    analytics.startWithChannel(Configuration::value("analytics/second_channel"));
    analytics.setAppVersion(QStringLiteral(LUMEKO_SHORT_VERSION));
    step("socialClient");
}

void AppDelegate::registerRemoteNotification()
{
    PushRegistry& push = PushRegistry::shared();
    if (pushSwitchedOff()) {
        push.unregisterForRemoteNotifications();
        step("pushUnregister");
        return;
    }
    push.registerForRemoteNotifications();
    push.registerUserNotificationSettings(PushRegistry::Badge | PushRegistry::Sound | PushRegistry::Alert);
    // Only while push was on at launch; switching it on later takes effect at the next launch.
    NotificationCenter::shared().addObserver(this, MessagingClient::receivedMessageNotification(),
                                             [this](const Notification& note) {
                                                 messageNotified(note.object.value<MessagingMessage>());
                                             });
    step("pushRegister");
}

void AppDelegate::didRegisterUserNotificationSettings(int)
{
    PushRegistry::shared().registerForRemoteNotifications();
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& token)
{
    QString text = PushRegistry::description(token);
    text.remove('<').remove('>').remove(' ');
    MessagingClient::shared().setDeviceToken(text);
}

void AppDelegate::onReceived(const MessagingMessage& message, int)
{
    // The client's order is kept: each message is queued to the main thread in turn, ahead of
    // the client's own notification for it. The service hears a message is kept only once it
    // is on disk; a message this run never reached is delivered again at the next connection.
    Dispatch::main(this, [this, message]() {
        const QString uid = message.messageUId;
        if (!NoticeInbox::receiveMessage(message, [uid]() { MessagingClient::shared().acknowledge(uid); }))
            deliveredTwice_.insert(uid);
    });
}

bool AppDelegate::onCustomLocalNotification(const MessagingMessage&, const QString&)
{
    return true;
}

void AppDelegate::messageNotified(const MessagingMessage& message)
{
    if (deliveredTwice_.remove(message.messageUId))
        return;
    if (message.messageDirection != MessagingMessage::Receive || !isNotice(message))
        return;
    const auto* text = dynamic_cast<const NoticeTextMessage*>(message.content.get());
    switch (AppLifecycle::shared().state()) {
    case AppLifecycle::State::Background: {
        PushRegistry& push = PushRegistry::shared();
        if (push.currentUserNotificationSettings() == PushRegistry::None)
            push.registerUserNotificationSettings(PushRegistry::Badge | PushRegistry::Sound | PushRegistry::Alert);
        LocalNotificationCenter& local = LocalNotificationCenter::shared();
        local.cancelAllLocalNotifications();
        if (text && text->extra) {
            LocalNotification notification;
            notification.fireDate = Clock::current().now().addMSecs(localNotificationDelayMs);
            notification.alertBody = text->content;
            notification.alertAction = QStringLiteral("详情");
            notification.userInfo = NoticeDecoder::jsonObject(*text->extra).value_or(QVariantMap());
            local.scheduleLocalNotification(notification);
            ApplicationIconBadge& badge = ApplicationIconBadge::shared();
            badge.setApplicationIconBadgeNumber(badge.applicationIconBadgeNumber() + 1);
        } else if (text && !text->content.isEmpty()) {
            NotificationCenter::shared().post(ShellNotifications::videoCategories);
        }
        break;
    }
    case AppLifecycle::State::Active:
        if (message.targetId == NoticeKinds::videoKind)
            NotificationCenter::shared().post(ShellNotifications::videoCategories);
        break;
    case AppLifecycle::State::Inactive:
        break;
    }
}

void AppDelegate::onConnectionStatusChanged(int status)
{
    Dispatch::main(this, [this, status]() { connectionStatusChanged(status); });
}

void AppDelegate::connectionStatusChanged(int status)
{
    if (status == MessagingClient::TokenIncorrect) {
        if (Session::isSignedIn())
            Session::shared().connectMessaging();
    } else if (status == MessagingClient::KickedOfflineByOtherClient) {
        Session::shared().signOut();
        AlertCenter::shared().show({QStringLiteral("提示"),
                                    QStringLiteral("您的帐号在别的设备上登录，您被迫下线！"),
                                    {QStringLiteral("知道了")},
                                    0,
                                    {}});
        LoginPresenter::presentLogin();
    }
}

void AppDelegate::route(const QString& kind, const QString& questionId)
{
    NoticeDecoder::openNotice(
        kind, &ShellRoutes::makeNoticeScreen,
        [](std::unique_ptr<QWidget> screen) {
            auto* controller = dynamic_cast<ViewController*>(screen.get());
            Window* window = Window::current();
            if (!controller || !window)
                return false;
            // Over the screen in front, whatever the root already presents: the user's screen
            // stays beneath, and back on the notice's screen returns to it. The login flow is the
            // one exception: the user is signing in there, and a notice's screen over it would
            // leave the sign-in half done beneath.
            window->finishTransition();
            ViewController* front = window->topController();
            if (!front || isLoginFlow(front))
                return false;
            screen.release();
            return front->presentViewController(new NavigationController(controller), true);
        },
        questionId);
}

void AppDelegate::routeRemoteNotification(const QVariantMap& userInfo)
{
    const QString kind = userInfo.value("rc").toMap().value("fId").toString();
    if (!kind.isEmpty())
        route(kind, userInfo.value("appData").toString());
}

void AppDelegate::didReceiveRemoteNotification(const QVariantMap& userInfo)
{
    MessagingClient::shared().recordRemoteNotificationEvent(userInfo);
    if (AppLifecycle::shared().state() == AppLifecycle::State::Inactive)
        routeRemoteNotification(userInfo);
}

void AppDelegate::didReceiveLocalNotification(const LocalNotification& notification)
{
    MessagingClient::shared().recordLocalNotificationEvent(notification);
    if (AppLifecycle::shared().state() != AppLifecycle::State::Inactive)
        return;
    const QString kind = notification.userInfo.value("command").toString();
    if (kind.isEmpty())
        return;
    QString questionId;
    if (kind == NoticeKinds::vipAnswerVip || kind == NoticeKinds::vipAnswerUser) {
        const auto payload = NoticeDecoder::decodeMessage(notification.userInfo.value("res").toString(),
                                                          notification.userInfo.value("mac").toString());
        if (payload)
            questionId = payload->value("question_id").toString();
    }
    route(kind, questionId);
}

bool AppDelegate::openURL(const QUrl& url)
{
    if (WeChatPayRoute::isPayResult(url))
        return WeChatPayRoute::handle(url);
    return SocialClient::shared().handleOpenURL(url);
}

void AppDelegate::applicationDidEnterBackground()
{
    ApplicationIconBadge::shared().setApplicationIconBadgeNumber(0);
}

void AppDelegate::applicationWillEnterForeground()
{
    ApplicationIconBadge::shared().setApplicationIconBadgeNumber(0);
}

void AppDelegate::applicationDidBecomeActive()
{
    SocialClient::shared().applicationDidBecomeActive();
}

void AppDelegate::applicationWillTerminate()
{
    LocalNotificationCenter::shared().cancelAllLocalNotifications();
    ApplicationIconBadge::shared().setApplicationIconBadgeNumber(0);
}

bool AppDelegate::shouldSelectViewController(TabBarController* tabs, ViewController* controller)
{
    const QString title = controller->title();
    const int selected = tabs->selectedIndex();
    NotificationCenter& center = NotificationCenter::shared();
    if (title == QStringLiteral("首页")) {
        if (selected == 0)
            center.post(ShellNotifications::refreshHome);
    } else if (title == QLatin1String("vu")) {
        if (selected == 1)
            center.post(ShellNotifications::refreshQuestions);
    } else if (title == QStringLiteral("发现") || title == QStringLiteral("我的")) {
        if (!Session::isSignedIn()) {
            LoginPresenter::presentLogin();
            return false;
        }
        if (title == QStringLiteral("发现") && selected == 2)
            center.post(ShellNotifications::refreshDiscover);
    }
    return true;
}

void AppDelegate::didSelectViewController(TabBarController*, ViewController*)
{
    // The status bar turns to light content; there is no status bar to style here.
}

void AppDelegate::firstRunGuideFinished()
{
    window_->setRootViewController(makeTabController());
}
