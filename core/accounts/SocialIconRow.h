#pragma once

#include <QString>
#include <functional>

class QLabel;
class QWidget;

// The login screen's row of WeChat, QQ and Weibo icons: only the apps installed on the phone
// show, spaced for how many there are.
class SocialIconRow {
public:
    // Where the icons sit in their row: x of WeChat, QQ and Weibo, or -1 for an icon that is hidden.
    struct Placement {
        int weixin = -1;
        int qq = -1;
        int weibo = -1;
    };
    static Placement placementFor(bool wechat, bool qq, bool weibo);

    // A tappable icon at `x` in `row`.
    static QLabel* makeIcon(QWidget* row, const QString& svg, int x, const QString& name, std::function<void()> action);

    // Shows and places the icons for the installed apps; false when none is installed.
    static bool place(QLabel* weixin, QLabel* qq, QLabel* weibo);
};
