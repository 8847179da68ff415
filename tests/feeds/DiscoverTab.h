#pragma once

#include "tests/feeds/HomeTab.h"

#include <QVariantMap>

class DiscoverViewController;
class NavigationController;
class TableView;
class TableViewCell;
class ViewController;

// The app signed in with the discover tab selected, the way a user opens it: the home tab's
// launch, then "发现". Commands may be overridden before open().
class DiscoverTab {
public:
    explicit DiscoverTab(QSize screen = QSize(375, 667));
    ~DiscoverTab();

    // Selects "发现" and waits for the first ranking page.
    bool open();
    DiscoverViewController* screen() const;
    NavigationController* navigation() const;
    ViewController* top() const;
    TableView* table() const;

    // The cell of a row, scrolled into view.
    TableViewCell* row(int row) const;
    // Taps the row's follow button and waits for "attentiondo" number `sent`.
    bool tapFollow(int row, int sent);
    // Taps the strip's "明星榜" (0) or "啵榜" (1).
    void tapRanking(int which);
    // Pulls the table up past its end and waits for `command` number `asked`.
    bool pullUp(const QString& command, int asked);
    // The "info" of every `command` received, in order.
    QList<QVariantMap> infos(const QString& command);
    QStringList pagesAsked(const QString& command);

    HomeTab tab;
};
