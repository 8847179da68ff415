#include "qa/EarningsViewController.h"

#include "core/net/PayoutCommands.h"
#include "core/ui/Look.h"
#include "core/ui/WebPageViewController.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "qa/EarningsTileView.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr int barHeight = 64;
constexpr int gap = 10;
}

void EarningsViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("财富"));
    const QSize screen = DeviceProfile::screenSize();
    const int boxHeight = (screen.height() - barHeight) / 2;
    income_ = new EarningsTileView(QStringLiteral("icon-shouru.svg"), QStringLiteral("累计收入"), view());
    income_->setGeometry(0, barHeight, screen.width(), boxHeight - gap);
    expense_ = new EarningsTileView(QStringLiteral("icon-zhicu.svg"), QStringLiteral("累计支出"), view());
    expense_->setGeometry(0, barHeight + boxHeight, screen.width(), boxHeight);
    income_->show();
    expense_->show();

    help_ = new QPushButton;
    help_->setObjectName("helpButton");
    help_->resize(22, 22);
    Look::setTransparentButton(help_);
    Look::setButtonImage(help_, "icon-shuoming.svg", ImageAssets::named("icon-shuoming.svg"));
    connect(help_, &QPushButton::clicked, this, &EarningsViewController::openHelp);
    navigationItem()->setRightView(help_);

    PayoutCommands::balance(
        this,
        [this](const PayoutCommands::Balance& balance) {
            income_->wealthLabel()->setText(EarningsTileView::amountText(balance.income_total));
            expense_->wealthLabel()->setText(EarningsTileView::amountText(balance.expense_total));
        },
        CommandFailure::showRefusal);
}

void EarningsViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false);
}

void EarningsViewController::openHelp()
{
    auto* page = new WebPageViewController;
    page->setServiceUrlStr("http://" + Configuration::value("server/web_host") + "/protocol/ridaze_wealth.html");
    page->setTitleStr(QStringLiteral("vu-财富说明"));
    if (NavigationController* nav = navigationController())
        nav->pushViewController(page, true);
}
