#pragma once

#include "playback/FriendPickerSettings.h"

#include <functional>

#include <QString>

class PersonHomePageViewControllerDelegate;
class ViewController;

// The person home page and the friend picker belong to the people part of the app, which plugs
// its makers in here; until then plain screens titled "个人主页" and "选择好友" stand in.
class PersonHomePageFactory {
public:
    // The id is never empty; the delegate may be null.
    using Maker = std::function<ViewController*(const QString& userId, PersonHomePageViewControllerDelegate* delegate)>;
    using PickerMaker = std::function<ViewController*(const FriendPickerSettings& settings)>;

    static void setMaker(Maker maker);
    static ViewController* make(const QString& userId, PersonHomePageViewControllerDelegate* delegate);
    static void setPickerMaker(PickerMaker maker);
    static ViewController* makePicker(FriendPickerViewControllerDelegate* delegate);
    static ViewController* makePicker(const FriendPickerSettings& settings);
};
