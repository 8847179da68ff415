/*
 * Shows a header above a table of document links and asks the server for a newer version.
 * viewDidLoad fills the titles, reloads the table and starts the request; the table then calls
 * back here for its rows and taps. The reply passes through ClientVersionOffer to showUpdateAlert,
 * and the pressed button comes back to alertView. cancelButton_ links these steps: it decides
 * which buttons the alert has and later what index 0 means.
 */
#include "core/settings/AboutViewController.h"

#include "core/net/AppCommands.h"
#include "core/settings/AboutHeaderView.h"
#include "core/settings/ClientVersionOffer.h"
#include "core/settings/SettingInfoTableViewCell.h"
#include "core/ui/Look.h"
#include "core/ui/WebPageViewController.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Dispatch.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

#include <QLabel>

namespace {
const QString rowIdentifier = QStringLiteral("SettingTableViewCell");
// Matched by row to the titles set in viewDidLoad, so a row added or moved there needs the same
// change here.
const QStringList pagePaths{QStringLiteral("/protocol/xieyi.html"), QStringLiteral("/protocol/manage.html"),
                            QStringLiteral("/protocol/ridaze.html")};

void openStorePage()
{
    UrlOpener::shared().openURL(QUrl(Configuration::value("server/store_page")));
}
}

AboutViewController::AboutViewController(QWidget* parent) : BaseViewController(parent) {}

// Row 1 gives the host followed by "/protocol/manage.html". A row outside the list gives the host
// alone, since value() returns an empty string there.
QString AboutViewController::pageAddress(int row)
{
    return "http://" + Configuration::value("server/web_host") + pagePaths.value(row);
}

// Built on first call and kept; building it also builds the header, so either accessor may be
// called first.
TableView* AboutViewController::aboutTableView()
{
    if (!aboutTableView_) {
        const QSize screen = DeviceProfile::screenSize();
        auto* table = new TableView(TableView::Style::Grouped, this);
        table->setObjectName("aboutTableView");
        // Ends with the screen: its last rows scroll into view instead of lying below it.
        table->setGeometry(0, 64, screen.width(), screen.height() - 64);
        table->setBackgroundColor(Look::pageGrey);
        table->setSeparatorColor(Look::hairline);
        table->setRowHeight(50);
        table->setSectionHeaderHeight(10);
        table->registerClass<SettingInfoTableViewCell>(rowIdentifier);
        table->setDataSource(this);
        table->setTableHeaderView(protocolHeaderView());
        aboutTableView_ = table;
    }
    return aboutTableView_;
}

AboutHeaderView* AboutViewController::protocolHeaderView()
{
    if (!protocolHeaderView_) {
        protocolHeaderView_ = new AboutHeaderView(this);
        protocolHeaderView_->setObjectName("protocolHeaderView");
        // Only the width follows the screen; the height stays as the header view set it.
        protocolHeaderView_->resize(DeviceProfile::screenSize().width(), protocolHeaderView_->height());
    }
    return protocolHeaderView_;
}

void AboutViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("关于卢米可"));
    protocolHeaderView()->versionLabel()->setText(QStringLiteral("%1v").arg(QStringLiteral(LUMEKO_SHORT_VERSION)));
    // Must come before reloadData(), because numberOfRows() answers with the size of this list.
    setTitleArray(
        {QStringLiteral("卢米可用户协议"), QStringLiteral("卢米可社区管理规则"), QStringLiteral("vu社区发布规则")});
    aboutTableView()->reloadData();
    getVersionInfo();
}

void AboutViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false, animated);
}

int AboutViewController::numberOfRows(TableView&, int)
{
    return int(titleArray_.size());
}

TableViewCell* AboutViewController::cellForRow(TableView& table, const IndexPath& path)
{
    auto* cell = static_cast<SettingInfoTableViewCell*>(table.dequeueReusableCell(rowIdentifier));
    cell->titleLabel()->setText(titleArray_.value(path.row));
    cell->enterImageView()->show();
    cell->countLabel()->hide();
    return cell;
}

void AboutViewController::didSelectRow(TableView& table, const IndexPath& path)
{
    auto* page = new WebPageViewController;
    page->setTitleStr(titleArray_.value(path.row));
    page->setServiceUrlStr(pageAddress(path.row));
    navigationController()->pushViewController(page, true);
    table.deselectRow(path, true);
}

void AboutViewController::getVersionInfo()
{
    AppCommands::clientVersion(
        this,
        [this](const std::optional<ClientVersion>& version) {
            // Emptied before the check, so a reply without a version leaves no title from an
            // earlier request.
            cancelButton_.clear();
            if (!version)
                return;
            const ClientVersionOffer offer = ClientVersionOffer::from(*version);
            cancelButton_ = offer.cancelTitle;
            // The message is copied into the closure because offer ends with this callback;
            // cancelButton_ is already set when the alert is built.
            Dispatch::main(this, [this, message = offer.message]() { showUpdateAlert(message); });
        },
        CommandFailure::showRefusal);
}

void AboutViewController::showUpdateAlert(const QString& message)
{
    QStringList buttons;
    if (!cancelButton_.isEmpty())
        buttons.append(cancelButton_);
    buttons.append(QStringLiteral("去更新"));
    const QPointer<AboutViewController> self(this);
    AlertSpec alert{QStringLiteral("新版本来了"), message, buttons, 0, {}};
    // The closure copies alert while its onButton is still empty, so the spec does not hold
    // itself. The guarded pointer covers a screen that is gone before the user answers.
    alert.onButton = [self, alert](int index) {
        if (self)
            self->alertView(alert, index);
    };
    AlertCenter::shared().show(alert);
}

// With both buttons, index 1 opens the store and index 0 does nothing; with a forced update the
// single button is index 0 and opens it.
void AboutViewController::alertView(const AlertSpec&, int buttonIndex)
{
    // Index 0 is "取消" only when there is one; a forced update has "去更新" alone.
    if (buttonIndex != 0 || cancelButton_.isEmpty())
        openStorePage();
}
