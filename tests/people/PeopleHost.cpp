#include "tests/people/PeopleHost.h"

#include "core/net/NetworkState.h"
#include "core/session/Session.h"
#include "core/shell/Router.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/Toast.h"
#include "shared/SharedRoutes.h"

#include <QLabel>

PeopleHost::PeopleHost(const QString& mobile) : MineTabHost(mobile)
{
    NetworkState::shared().setNetworkStatus(3);
    Router::add(SharedRoutes::personHome,
                [this](const QString& userId, PersonHomePageViewControllerDelegate*) -> ViewController* {
                    // Records the id and returns a bare page, so tests can check who was opened
                    // without loading the real screen. The lambda holds `this`, so the route may
                    // be followed only while this host lives.
                    openedPeople.append(userId);
                    auto* page = new BaseViewController;
                    page->setObjectName("PersonHomePageViewController");
                    return page;
                });
}

PeopleHost::~PeopleHost() {}

QVariantMap PeopleHost::lastInfo(const QString& command)
{
    const auto request = harness.server().last(command);
    // With no such request yet this gives an empty map, so a comparison in a test fails instead of
    // crashing.
    return request ? request->envelope.value("info").toMap() : QVariantMap();
}

bool PeopleHost::tapInRow(TableView* table, int row, const QString& child)
{
    TableViewCell* cell = table->cellForRow(IndexPath::forRow(row));
    QWidget* target = cell ? cell->findChild<QWidget*>(child) : nullptr;
    // False when the row has no cell or the cell no child of that name; a caller's QVERIFY then
    // catches it.
    return target && driver.tap(target);
}

QStringList PeopleHost::toastTexts()
{
    QStringList texts;
    for (QLabel* label : Toast::visibleToasts())
        texts.append(label->text());
    return texts;
}
