#include "tests/people/PeopleHost.h"

#include "core/session/Session.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/Toast.h"
#include "platform/services/MessagingClient.h"
#include "platform/ui/AlertCenter.h"
#include "playback/PersonHomePageFactory.h"

#include <QLabel>

namespace {
class MineRoot : public BaseViewController {
    Q_OBJECT
protected:
    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        setTitle(QStringLiteral("我的"));
    }
};
}

PeopleHost::PeopleHost(const QString& mobile) : nav(new MainNavigationController(new MineRoot))
{
    MessagingClient::resetForTesting();
    harness.signIn(mobile);
    Session::instance().setNetworkStatus(3);
    PersonHomePageFactory::setMaker(
        [this](const QString& userId, PersonHomePageViewControllerDelegate*) -> ViewController* {
            openedPeople.append(userId);
            auto* page = new BaseViewController;
            page->setObjectName("PersonHomePageViewController");
            return page;
        });
    window.setRootViewController(nav);
    window.show();
}

PeopleHost::~PeopleHost()
{
    PersonHomePageFactory::setMaker({});
    harness.settle();
    MessagingClient::resetForTesting();
}

void PeopleHost::settleTransitions()
{
    harness.advance(NavigationController::transitionMs + Window::presentMs);
    nav->finishTransition();
}

QVariantMap PeopleHost::lastInfo(const QString& command)
{
    const auto request = harness.server().last(command);
    return request ? request->envelope.value("info").toMap() : QVariantMap();
}

bool PeopleHost::tapRow(TableView* table, int row)
{
    TableViewCell* cell = table->cellForRow(IndexPath::forRow(row));
    const bool tapped = cell && driver.tap(cell, QPoint(30, cell->height() / 2));
    settleTransitions();
    return tapped;
}

bool PeopleHost::tapInRow(TableView* table, int row, const QString& child)
{
    TableViewCell* cell = table->cellForRow(IndexPath::forRow(row));
    QWidget* target = cell ? cell->findChild<QWidget*>(child) : nullptr;
    return target && driver.tap(target);
}

QStringList PeopleHost::alertTexts() const
{
    QStringList texts;
    for (const AlertSpec& alert : AlertCenter::shared().visible())
        texts.append(alert.message);
    return texts;
}

QStringList PeopleHost::toastTexts()
{
    QStringList texts;
    for (QLabel* label : Toast::visibleToasts())
        texts.append(label->text());
    return texts;
}

#include "PeopleHost.moc"
