#pragma once

#include "platform/ui/TabBarItem.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class NavigationController;
class NavigationItem;
class TabBarController;
class Window;

// One screen: a widget (its view, laid out with absolute frames in points) with the screen life
// cycle. viewDidLoad runs once, the first time the view is needed (view(), or when a container
// shows it); the appear and disappear hooks run as containers and the window show and hide it.
// Containers (navigation, tab bar, window) own the controllers they hold.
class ViewController : public QWidget {
    Q_OBJECT
public:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    explicit ViewController(QWidget* parent = nullptr);
    ~ViewController() override;

    // The view, loaded on first use.
    QWidget* view();
    void loadViewIfNeeded();
    bool isViewLoaded() const { return loaded_; }

    // The screen's title; it is also the navigation item's title.
    QString title() const { return title_; }
    void setTitle(const QString& title);
    NavigationItem* navigationItem();
    TabBarItem& tabBarItem() { return tabBarItem_; }
    void setTabBarItem(const TabBarItem& item) { tabBarItem_ = item; }

    bool hidesBottomBarWhenPushed() const { return hidesBottomBar_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBar_ = hides; }

    void setBackgroundColor(const QColor& color);

    ViewController* parentViewController() const { return parent_; }
    NavigationController* navigationController() const;
    TabBarController* tabBarController() const;
    // The window the screen is in, or the app's window when it is in none yet.
    Window* hostWindow() const;

    // Presents `controller` over the window, on top of the presentation that holds this screen.
    // Takes ownership. A screen that already has something presented above it refuses: nothing
    // is shown, `controller` is deleted later and the result is false (the phone refuses the
    // same way, so a second flow never stacks over one that is open).
    bool presentViewController(ViewController* controller, bool animated, std::function<void()> completion = {});
    // Dismisses what this screen presented; when it presented nothing, the presentation that
    // holds it, with everything above. The dismissed controllers are deleted.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    ViewController* presentedViewController() const;
    ViewController* presentingViewController() const;

    Appearance appearance() const { return appearance_; }
    bool isVisibleScreen() const { return appearance_ == Appearance::Appeared; }

    // Containers forward appearance to the children they show.
    void beginAppearance(bool appearing, bool animated);
    void endAppearance();
    void setParentViewController(ViewController* parent) { parent_ = parent; }

protected:
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated); }
    // The children that appear and disappear with this controller.
    virtual QList<ViewController*> appearanceChildren() const { return {}; }

private:
    bool loaded_ = false;
    bool animatedTransition_ = false;
    Appearance appearance_ = Appearance::Disappeared;
    QString title_;
    NavigationItem* navigationItem_ = nullptr;
    TabBarItem tabBarItem_;
    bool hidesBottomBar_ = false;
    QPointer<ViewController> parent_;
};
