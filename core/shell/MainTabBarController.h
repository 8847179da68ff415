#pragma once

#include "core/model/ClientVersion.h"
#include "core/shell/MainTabBarDelegate.h"
#include "core/shell/SplashView.h"
#include "core/shell/UpdatePromptView.h"
#include "core/shell/UpdatePromptViewDelegate.h"
#include "platform/ui/TabBarController.h"

#include <QPointer>
#include <QVariantMap>

class MainTabBar;

// The window's root once the guide is done: four tabs in their navigation controllers under
// the custom tab bar with the raised record button. On load it fetches the next launch's
// splash, shows the stored one with its countdown, and asks for a new version only once the
// splash is over.
class MainTabBarController : public TabBarController, public MainTabBarDelegate, public UpdatePromptViewDelegate {
    Q_OBJECT
public:
    // Shows the home tab on its following feed.
    static inline const QString showFollowingNotification = QStringLiteral("goToFocusVC");

    struct Tab {
        QString title;
        QString image;
        QString selectedImage;
    };
    static const QList<Tab>& tabs();

    explicit MainTabBarController(QWidget* parent = nullptr);

    MainTabBar* mainTabBar() const;
    ViewController* makeVideo() const { return makeVideo_; }
    SplashView* currentBackView() const { return currentBackView_; }
    UpdatePromptView* updateView() const { return updateView_; }
    bool isClick() const { return isClick_; }

    void recordButtonTapped(MainTabBar* tabBar) override;
    void leftButtonDelegate() override;
    void rightButtonDelegate() override;
    void goToFollowingFeed();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void installTabBar();
    ViewController* addChildScreen(ViewController* root, const Tab& tab);
    void showSplash();
    void splashEnded();
    void skipSplash();
    void removeSplash();
    void getclientversion();
    void showUpdate(const ClientVersion& version);
    void raiseOverlays();

    QPointer<ViewController> makeVideo_;
    QPointer<SplashView> currentBackView_;
    QPointer<UpdatePromptView> updateView_;
    bool isClick_ = false;
};
