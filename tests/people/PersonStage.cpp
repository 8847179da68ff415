/*
 * Opens a person's page against the development server and gives tests a way to act on it and read
 * it. Pushing the page starts requests for five commands, and open() returns once those have been
 * answered and the screen has settled. Rows given to serveRows() have to be in place before
 * open(), because the first load already asks for them. The network status is shared by the whole
 * process, so it is set for the life of the stage and put back to 0 afterwards.
 */
#include "tests/people/PersonStage.h"

#include "core/net/NetworkState.h"
#include "core/session/Session.h"
#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "people/PersonHomePageHeaderView.h"
#include "people/PersonHomePageViewController.h"
#include "people/PersonPlaceholderCell.h"
#include "people/SegmentControllerView.h"
#include "platform/ui/TableView.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QLabel>

PersonStage::PersonStage()
{
    NetworkState::shared().setNetworkStatus(3);
}

PersonStage::~PersonStage()
{
    NetworkState::shared().setNetworkStatus(0);
}

PersonHomePageViewController* PersonStage::open(const QString& userId, int homeType)
{
    const QStringList commands{"userachievement", "userfans", "userattention", "useranswer", "getuserinfo"};
    // Counted before the push, so that a second open() in one test waits for its own replies: with
    // 2 earlier userfans requests it waits for the third.
    QList<int> before;
    for (const QString& command : commands)
        before.append(server().count(command));
    auto* page = new PersonHomePageViewController(userId);
    page->setHomeType(homeType);
    host.push(page);
    for (int i = 0; i < commands.size(); ++i)
        waitFor(commands.at(i), before.at(i) + 1);
    host.harness.settle();
    return page;
}

bool PersonStage::waitFor(const QString& command, int count)
{
    return host.harness.waitForReplies(command, count);
}

QVariantMap PersonStage::lastInfo(const QString& command)
{
    // With no request yet the map is empty, so a test fails on its comparison instead of following
    // a null request.
    const auto request = server().last(command);
    return request ? request->envelope.value("info").toMap() : QVariantMap();
}

bool PersonStage::tapSegment(PersonHomePageViewController* page, int index)
{
    SegmentControllerView* strip = page->header()->segmentView();
    const bool tapped = host.driver.tap(strip, strip->itemRect(index).center());
    host.harness.settle();
    return tapped;
}

QStringList PersonStage::segmentCounts(PersonHomePageViewController* page) const
{
    QStringList counts;
    for (QLabel* label : page->header()->segmentView()->findChildren<QLabel*>("videoNumberLabel"))
        counts.append(label->text());
    return counts;
}

QString PersonStage::placeholderText(PersonHomePageViewController* page) const
{
    auto* row = qobject_cast<PersonPlaceholderCell*>(page->table()->cellForRow(IndexPath::forRow(0)));
    return row ? row->label()->text() : QString();
}

void PersonStage::serveRows(const QString& command, const QVariantList& rows)
{
    // The rows are captured by value because the handler runs after this call has returned. Only
    // page_index "0" carries them; another index, or none, gets an empty list.
    server().overrideCommand(command, [rows](const QVariantMap& env) {
        const bool first = env.value("info").toMap().value("page_index").toString() == QLatin1String("0");
        return CommandReply::ok(QVariantMap{{"page_result", first ? rows : QVariantList()}});
    });
}
