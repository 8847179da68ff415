/*
 * Decides when a tab list loads. viewDidLoad subscribes to the reload notification and, if one is
 * named, to the first-visit notification; both lead to refreshFromTop, which goes through the
 * pull-down header when there is one. Around a request, willSendPage and requestEnded put up and
 * take down the loading overlay.
 */
#include "qa/TabListPage.h"

#include "core/ui/LoadingOverlays.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

TabListPage::TabListPage(const QString& tableName, const Notifications& notifications)
    : PagingListScreen(QString(), tableName, QString()), notifications_(notifications)
{
}

void TabListPage::viewDidLoad()
{
    auto& center = NotificationCenter::shared();
    center.addObserver(this, notifications_.reload, [this](const Notification&) { refreshFromTop(); });
    if (!notifications_.firstVisit.isEmpty())
        center.addObserver(this, notifications_.firstVisit, [this](const Notification&) {
            // Unsubscribing before the refresh makes this a one-time load.
            NotificationCenter::shared().removeObserver(this, notifications_.firstVisit);
            refreshFromTop();
        });
    PagingListScreen::viewDidLoad();
}

QRect TabListPage::tableFrame() const
{
    // Under the status and navigation bars (64 points), above the tab bar (49).
    const QSize screen = DeviceProfile::screenSize();
    return QRect(0, 0, screen.width(), screen.height() - 113);
}

void TabListPage::refreshFromTop()
{
    // Without a table or header the page is asked for directly; a header already refreshing is
    // left to finish, so repeated notifications do not start it again.
    RefreshHeader* header = table() ? table()->refreshHeader() : nullptr;
    if (!header)
        return reloadFirstPage();
    if (!header->isRefreshing())
        header->beginRefreshing();
}

void TabListPage::willSendPage(int pageIndex)
{
    Q_UNUSED(pageIndex);
    if (recordCount() == 0)
        LoadingOverlays::showPageLoading(nullptr);
}

void TabListPage::requestEnded()
{
    LoadingOverlays::endPageLoading();
}
