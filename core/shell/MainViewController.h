#pragma once

#include "core/shell/BS_UpdatesView.h"
#include "core/shell/QVTabBardelegate.h"
#include "core/shell/SplashView.h"
#include "core/shell/UpdatesViewDelegate.h"
#include "platform/ui/TabBarController.h"

#include <QPointer>
#include <QVariantMap>

class QVTabBar;

// The window's root once the guide is done: four tabs in their navigation controllers under
// the custom tab bar with the raised record button. On load it fetches the next launch's
// splash, shows the stored one with its countdown, and asks for a new version only once the
// splash is over.
class MainViewController : public TabBarController, public QVTabBardelegate, public UpdatesViewDelegate {
    Q_OBJECT
public:
    struct Tab {
        QString title;
        QString image;
        QString selectedImage;
    };
    static const QList<Tab>& tabs();

    explicit MainViewController(QWidget* parent = nullptr);

    QVTabBar* qvTabBar() const;
    ViewController* makeVedio() const { return makeVedio_; }
    SplashView* currentBackView() const { return currentBackView_; }
    BS_UpdatesView* updateView() const { return updateView_; }
    bool isClick() const { return isClick_; }

    void TabBarDidClickPlusButton(QVTabBar* tabBar) override;
    void leftButtonDelegate() override;
    void rightButtonDelegate() override;
    void goToFocusVC();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void installTabBar();
    ViewController* addChildVc(ViewController* root, const Tab& tab);
    void showSplash();
    void splashEnded();
    void skipSplash();
    void removeSplash();
    void getclientversion();
    void showUpdate(const QVariantMap& data);
    void raiseOverlays();

    QPointer<ViewController> makeVedio_;
    QPointer<SplashView> currentBackView_;
    QPointer<BS_UpdatesView> updateView_;
    bool isClick_ = false;
};
