#pragma once

#include "platform/ui/ViewController.h"

// The base of most pushed screens: white bar, grey title (19 points, "#8497a2"), a back control
// of an arrow and "返回", page colour "#F6F7F9". The back control calls goBack, which pops;
// a screen that must do something else on back overrides it. The edge swipe pops directly.
class BaseViewController : public ViewController {
    Q_OBJECT
public:
    explicit BaseViewController(QWidget* parent = nullptr);

    // The back action: pops this screen's stack, animated.
    virtual void goBack();

protected:
    // Call first from a subclass, then set the title and build the views. The look is set on
    // the navigation controller the screen is in by then (push it before it loads).
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};
