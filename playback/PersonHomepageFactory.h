#pragma once

#include <functional>

#include <QString>

class PersonHomepageViewControllerdelegate;
class ViewController;

// The person home page belongs to the people part of the app, which plugs its maker in here;
// until then a plain screen titled "个人主页" stands in for it.
class PersonHomepageFactory {
public:
    // The id is never empty; the delegate may be null.
    using Maker = std::function<ViewController*(const QString& userId, PersonHomepageViewControllerdelegate* delegate)>;

    static void setMaker(Maker maker);
    static ViewController* make(const QString& userId, PersonHomepageViewControllerdelegate* delegate);
};
