#pragma once

#include "platform/ui/Window.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"

#include <QMap>
#include <QString>

class MainTabBarController;
class MineCentreViewController;
class NavigationController;

using UnreadCounts = QMap<QString, int>;

// The tab shell signed in, on the mine tab: `droit` is the answer right the server gives the
// user, `unread` the messaging client's unread counts, `drafts` the number of drafts saved.
struct MineTab {
    explicit MineTab(const QString& droit = QStringLiteral("0"), const UnreadCounts& unread = {}, int drafts = 0);
    ~MineTab();

    NavigationController* navigation() const;
    MineCentreViewController* mine() const;
    QString rowBadge(int section, int row);
    // What the mine tab's badge shows: "dot", the number's text, or "".
    QString tabBadge() const;

    TestHarness harness;
    Window window;
    MainTabBarController* tabs = nullptr;
    ScreenDriver driver{&window};
};
