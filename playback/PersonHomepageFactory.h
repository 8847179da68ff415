#pragma once

#include <functional>

#include <QString>

class PersonHomepageViewControllerdelegate;
class ViewController;
class iscomOrignFriendDelegate;

// The person home page and the friend picker belong to the people part of the app, which plugs
// its makers in here; until then plain screens titled "个人主页" and "选择好友" stand in.
class PersonHomepageFactory {
public:
    // The id is never empty; the delegate may be null.
    using Maker = std::function<ViewController*(const QString& userId, PersonHomepageViewControllerdelegate* delegate)>;
    using PickerMaker = std::function<ViewController*(iscomOrignFriendDelegate* delegate)>;

    static void setMaker(Maker maker);
    static ViewController* make(const QString& userId, PersonHomepageViewControllerdelegate* delegate);
    static void setPickerMaker(PickerMaker maker);
    static ViewController* makePicker(iscomOrignFriendDelegate* delegate);
};
