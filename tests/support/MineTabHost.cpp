/*
 * Sets up a signed-in window with a navigation stack over the small mine root, and turns row taps
 * into finished transitions. The messaging client is reset at both ends, so its state is not
 * carried from one test into the next.
 */
#include "tests/support/MineTabHost.h"

#include "platform/services/MessagingClient.h"
#include "platform/ui/AlertCenter.h"
#include "tests/support/MineRoot.h"

MineTabHost::MineTabHost(const QString& mobile) : nav(new MainNavigationController(new MineRoot))
{
    MessagingClient::resetForTesting();
    harness.signIn(mobile);
    window.setRootViewController(nav);
    window.show();
}

MineTabHost::~MineTabHost()
{
    // Settles while the window still exists, as members are destroyed only after this body.
    harness.settle();
    MessagingClient::resetForTesting();
}

void MineTabHost::finishTransitions()
{
    harness.advance(NavigationController::transitionMs + Window::presentMs);
    nav->finishTransition();
}

bool MineTabHost::tapRow(TableView* table, int row)
{
    // A row without a cell gives false; transitions are finished either way.
    TableViewCell* cell = table->cellForRow(IndexPath::forRow(row));
    const bool tapped = cell && driver.tap(cell, QPoint(30, cell->height() / 2));
    finishTransitions();
    return tapped;
}

QStringList MineTabHost::alertTexts() const
{
    QStringList texts;
    for (const AlertSpec& alert : AlertCenter::shared().visible())
        texts.append(alert.message);
    return texts;
}
