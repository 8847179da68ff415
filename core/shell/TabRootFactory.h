#pragma once

#include <QString>
#include <functional>

class ViewController;

// The roots of the four tabs belong to the parts of the app that build them: the home tab
// (0, "首页"), the Q&A tab (1, "vu"), the discover tab (2, "发现") and the mine tab (3, "我的").
// Each plugs its maker in here; a tab without one gets a plain screen with its title.
class TabRootFactory {
public:
    using Maker = std::function<ViewController*()>;

    static void setMaker(int index, Maker maker);
    static bool hasMaker(int index);
    static ViewController* make(int index, const QString& title);
};
