/*
 * Drives the discover tab for the tests: it signs in when built, launches the app and selects the
 * tab in open(), then finds rows, taps and pulls on the live screen. The table, row and tap
 * helpers need a successful open() first, because they use the screen without checking for null.
 * The numbers passed to the waiting helpers are totals per command, counting the requests open()
 * itself caused.
 */
#include "tests/feeds/DiscoverTab.h"

#include "core/shell/MainTabBarController.h"
#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "core/ui/LoadingButton.h"
#include "feeds/DiscoverViewController.h"
#include "feeds/RankingTableViewCell.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

DiscoverTab::DiscoverTab(QSize screen) : tab(screen)
{
    tab.harness.signIn();
}

DiscoverTab::~DiscoverTab() {}

bool DiscoverTab::open()
{
    tab.launch();
    if (!tab.waitForHome())
        return false;
    tab.tabs()->setSelectedIndex(2);
    tab.finishTransitions();
    // Both getfind replies are waited for, so that a late one doesn't land in the middle of a
    // test.
    return tab.harness.waitForReplies("topvip") && tab.harness.waitForReplies("getfind", 2);
}

NavigationController* DiscoverTab::navigation() const
{
    // value(2) gives null when there is no third tab, and the cast passes that null on.
    return qobject_cast<NavigationController*>(tab.tabs()->viewControllers().value(2));
}

DiscoverViewController* DiscoverTab::screen() const
{
    return navigation() ? qobject_cast<DiscoverViewController*>(navigation()->rootViewController()) : nullptr;
}

ViewController* DiscoverTab::top() const
{
    return navigation()->topViewController();
}

TableView* DiscoverTab::table() const
{
    return screen()->discoverTableView();
}

TableViewCell* DiscoverTab::row(int row) const
{
    // Scrolled without animation, so the cell is looked up with the table already at its final
    // place.
    table()->scrollToRow(IndexPath::forRow(row), TableView::ScrollPosition::Middle, false);
    return table()->cellForRow(IndexPath::forRow(row));
}

bool DiscoverTab::tapFollow(int row, int sent)
{
    // The parameter hides the method of the same name, hence this->. A cell of another kind gives
    // null and the tap counts as failed.
    auto* cell = qobject_cast<RankingTableViewCell*>(this->row(row));
    if (!cell || !tab.driver().tap(cell->followButton()))
        return false;
    return tab.harness.waitForReplies("attentiondo", sent);
}

void DiscoverTab::tapRanking(int which)
{
    // The buttons are named from 1000 up: 1 taps "rankingButton1001".
    tab.driver().tap(QStringLiteral("rankingButton%1").arg(1000 + which));
    tab.harness.settle();
}

bool DiscoverTab::pullUp(const QString& command, int asked)
{
    // A distance far beyond the length of the lists, so the scroll runs into the table's end.
    table()->scrollBy(100000);
    table()->scrollBy(100000);
    return tab.harness.waitForReplies(command, asked);
}

QList<QVariantMap> DiscoverTab::infos(const QString& command)
{
    QList<QVariantMap> all;
    for (const ReceivedRequest& request : tab.server().received(command))
        all.append(request.envelope.value("info").toMap());
    return all;
}

QStringList DiscoverTab::pagesAsked(const QString& command)
{
    QStringList pages;
    // Kept as text, so a request without an index shows up as an empty entry instead of a 0.
    for (const QVariantMap& info : infos(command))
        pages.append(info.value("page_index").toString());
    return pages;
}
