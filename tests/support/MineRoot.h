#pragma once

#include "core/ui/BaseViewController.h"

// The mine tab's first screen in small: a page titled "我的" that screens are pushed over.
class MineRoot : public BaseViewController {
    Q_OBJECT
protected:
    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        setTitle(QStringLiteral("我的"));
    }
};
