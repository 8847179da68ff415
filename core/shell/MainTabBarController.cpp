#include "core/shell/MainTabBarController.h"

#include "core/net/AppCommands.h"
#include "core/session/Session.h"
#include "core/shell/LoginPresenter.h"
#include "core/shell/MainTabBar.h"
#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "core/shell/SplashPicture.h"
#include "core/shell/SplashView.h"
#include "core/shell/UpdatePromptView.h"
#include "core/ui/Look.h"
#include "core/ui/MainNavigationController.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationBar.h"

#include <QPainter>

namespace {
// The item pictures sit 2 points higher than the bar would put them: a transparent strip under
// each picture lifts it, and the title offset takes the strip back.
constexpr int pictureLift = 2;

QPixmap lifted(const QPixmap& picture)
{
    if (picture.isNull())
        return picture;
    QPixmap out(picture.width(), picture.height() + 2 * pictureLift);
    out.fill(Qt::transparent);
    QPainter(&out).drawPixmap(0, 0, picture);
    return out;
}
}

const QList<MainTabBarController::Tab>& MainTabBarController::tabs()
{
    static const QList<Tab> list{{QStringLiteral("首页"), "01shouye1", "01shouye2"},
                                 {QStringLiteral("vu"), "02ridaze1", "02ridaze2"},
                                 {QStringLiteral("发现"), "04faxian1", "04faxian2"},
                                 {QStringLiteral("我的"), "05wode1", "05wode2"}};
    return list;
}

MainTabBarController::MainTabBarController(QWidget* parent) : TabBarController(parent)
{
    setObjectName("mainViewController");
    connect(this, &TabBarController::selectionChanged, this, &MainTabBarController::raiseOverlays);
    // The splash and the update prompt sit above every view, the tab bar included.
    connect(this, &TabBarController::barRaised, this, &MainTabBarController::raiseOverlays);
}

MainTabBar* MainTabBarController::mainTabBar() const
{
    return qobject_cast<MainTabBar*>(tabBar());
}

void MainTabBarController::viewDidLoad()
{
    // The next launch's splash is asked for once this one has painted its first frame.
    Dispatch::main(this, [this]() { SplashPicture::getimagereplace(this); });
    installTabBar();
    QList<ViewController*> children;
    const Route<ViewController*()>* roots[] = {&ShellRoutes::homeTab, &ShellRoutes::qaTab, &ShellRoutes::discoverTab,
                                               &ShellRoutes::mineTab};
    for (int i = 0; i < tabs().size(); ++i)
        children.append(addChildScreen(Router::open(*roots[i]), tabs()[i]));
    setViewControllers(children);
    showSplash();
    NotificationCenter::shared().addObserver(this, MainTabBarController::showFollowingNotification,
                                             [this](const Notification&) { goToFollowingFeed(); });
}

void MainTabBarController::installTabBar()
{
    auto* bar = new MainTabBar;
    bar->setDelegate(this);
    bar->setTitleColors(Look::slate, Look::tabBlue);
    bar->setTitleOffset(-4 - pictureLift);
    setTabBar(bar);
}

ViewController* MainTabBarController::addChildScreen(ViewController* root, const Tab& tab)
{
    root->setTitle(tab.title);
    root->setTabBarItem(
        {tab.title, lifted(ImageAssets::named(tab.image)), lifted(ImageAssets::named(tab.selectedImage))});
    auto* nav = new MainNavigationController(root);
    nav->navigationBar()->setTintColor(Qt::white);
    nav->setTabBarItem(root->tabBarItem());
    nav->setTitle(tab.title);
    return nav;
}

void MainTabBarController::resizeEvent(QResizeEvent* event)
{
    TabBarController::resizeEvent(event);
    raiseOverlays();
}

void MainTabBarController::raiseOverlays()
{
    // The bar is raised on every layout; the splash and the prompt stay over it.
    for (QWidget* overlay : {static_cast<QWidget*>(currentBackView_), static_cast<QWidget*>(updateView_)}) {
        if (overlay) {
            overlay->setGeometry(rect());
            overlay->raise();
        }
    }
}

void MainTabBarController::showSplash()
{
    // The splash covers the tabs from the first frame, and the picture, read and decoded on
    // the pool, fills it when it comes: a stalled or outsized file never holds up the launch. A
    // file that turns out to be no picture takes the plain splash away again, as if there were none.
    if (!SplashPicture::isStored())
        return;
    auto* splash = new SplashView(this);
    currentBackView_ = splash;
    splash->setSkipHandler([this]() { skipSplash(); });
    splash->show();
    raiseOverlays();
    splash->startCountdown([this]() { splashEnded(); });
    SplashPicture::readStored(splash, [this, splash](const QImage& picture) {
        if (!picture.isNull())
            splash->setPicture(QPixmap::fromImage(picture));
        else if (splash == currentBackView_)
            removeSplash();
    });
}

void MainTabBarController::splashEnded()
{
    if (!isClick_) {
        getclientversion();
        isClick_ = true;
    }
    removeSplash();
}

void MainTabBarController::skipSplash()
{
    isClick_ = true;
    getclientversion();
    removeSplash();
}

void MainTabBarController::removeSplash()
{
    // Gone with its countdown: whatever the countdown would still do has nothing left to do.
    if (currentBackView_) {
        currentBackView_->hide();
        currentBackView_->deleteLater();
    }
    currentBackView_ = nullptr;
}

void MainTabBarController::getclientversion()
{
    AppCommands::clientVersion(
        this,
        [this](const std::optional<ClientVersion>& version) {
            if (version)
                showUpdate(*version);
        },
        CommandFailure::showRefusal);
}

void MainTabBarController::showUpdate(const ClientVersion& version)
{
    if (updateView_)
        updateView_->deleteLater();
    auto* prompt = new UpdatePromptView(rect(), this);
    prompt->setObjectName("updateView");
    prompt->setDelegate(this);
    prompt->makeUpdatePrompt(version.shownDescription(), version.forceUpdate);
    prompt->show();
    updateView_ = prompt;
    raiseOverlays();
}

void MainTabBarController::leftButtonDelegate()
{
    // The prompt stays: a forced update can only be left through the store.
    UrlOpener::shared().openURL(QUrl(Configuration::value("server/store_page")));
}

void MainTabBarController::rightButtonDelegate()
{
    if (updateView_) {
        updateView_->hide();
        updateView_->deleteLater();
    }
    updateView_ = nullptr;
}

void MainTabBarController::recordButtonTapped(MainTabBar*)
{
    Analytics::shared().event(QStringLiteral("视频录制"));
    if (!Session::isSignedIn()) {
        LoginPresenter::presentLogin();
        return;
    }
    ViewController* recorder = Router::open(ShellRoutes::recorder, false, QString());
    makeVideo_ = recorder;
    presentViewController(new NavigationController(recorder), true);
}

void MainTabBarController::goToFollowingFeed()
{
    setSelectedIndex(0);
}
