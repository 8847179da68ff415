/*
 * Builds and tears down the signed-in tab shell for the mine tab's tests and reads its badges back
 * as text. The constructor seeds server, messaging client and drafts first and creates the tabs
 * last. The badge readers then look at the widgets themselves, and a hidden badge reads as an
 * empty string.
 */
#include "tests/people/MineTab.h"

#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "core/shell/MainTabBarController.h"
#include "core/shell/TabBarCustomBadge.h"
#include "people/MineCentreTableViewCell.h"
#include "people/MineCentreViewController.h"
#include "platform/foundation/Archive.h"
#include "platform/services/MessagingClient.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TableView.h"
#include "tests/support/RowFinger.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QLabel>

MineTab::MineTab(const QString& droit, const UnreadCounts& unread, int drafts)
{
    // The messaging client is shared by the whole process, so counts left by an earlier case must
    // go before new ones are set.
    MessagingClient::resetForTesting();
    ClockAnimation::setInstant(true);
    harness.signIn();
    QVariantList archive;
    for (int i = 0; i < drafts; ++i)
        archive.append(QVariantMap{{"fileName", QString("draft-%1.mp4").arg(i)}});
    if (drafts > 0)
        Archive::write(AppFilePaths::draftsArchive(), archive);
    for (auto it = unread.begin(); it != unread.end(); ++it)
        MessagingClient::shared().setUnreadCountForTesting(it.key(), it.value());
    // droit is captured by value because the handler answers requests long after the constructor
    // has returned.
    harness.server().overrideCommand("getuserinfo", [droit](const QVariantMap&) {
        return CommandReply::ok(QVariantMap{{"user_id", "10001"}, {"user_type", "1"}, {"answer_droit", droit}});
    });
    tabs = new MainTabBarController;
    window.setRootViewController(tabs);
    window.show();
    tabs->setSelectedIndex(3);
    harness.settle();
}

// The body runs before the members are destroyed, so pending work settles while window and harness
// still exist. Then the process-wide settings are put back.
MineTab::~MineTab()
{
    harness.settle();
    MessagingClient::resetForTesting();
    ClockAnimation::setInstant(false);
}

NavigationController* MineTab::navigation() const
{
    return qobject_cast<NavigationController*>(tabs->viewControllers().at(3));
}

// Takes the root, not the top controller, so it still finds the screen under a pushed page.
MineCentreViewController* MineTab::mine() const
{
    NavigationController* nav = navigation();
    return nav ? qobject_cast<MineCentreViewController*>(nav->rootViewController()) : nullptr;
}

// Needs mine() to be non-null. A row that never comes into view also reads as empty.
QString MineTab::rowBadge(int section, int row)
{
    // The list makes only the rows in view: on a short screen the finger drags the row up first.
    TableView* table = mine()->table();
    RowFinger finger(driver, [this] { harness.advance(1000); });
    auto* cell = qobject_cast<MineCentreTableViewCell*>(
        finger.dragUntilShown([table] { return table; },
                              [table, section, row] { return table->cellForRow(IndexPath(section, row)); }, 4));
    return cell && cell->mineCountLabel()->isVisibleTo(cell) ? cell->mineCountLabel()->text() : QString();
}

// The dot is looked at first, so it wins if both are visible.
QString MineTab::tabBadge() const
{
    const QList<QWidget*> dots = TabBarCustomBadge::dotViews(tabs->tabBar());
    const QList<QLabel*> numbers = TabBarCustomBadge::numberViews(tabs->tabBar());
    if (dots.size() > 3 && dots[3]->isVisibleTo(tabs->tabBar()))
        return "dot";
    if (numbers.size() > 3 && numbers[3]->isVisibleTo(tabs->tabBar()))
        return numbers[3]->text();
    return {};
}
