/*
 * Gives share-panel tests a window and a scripted set of social apps. Construction resets the
 * share client and fixes which apps count as installed; a test then adds a panel, taps entries by
 * title and reads the toasts.
 */
#include "tests/playback/SharePanelHost.h"

#include "core/ui/Toast.h"
#include "platform/ui/DeviceProfile.h"
#include "shared/SharePanelView.h"
#include "tests/support/ScreenDriver.h"

#include <QLabel>

const QList<SocialClient::Platform> SharePanelHost::allApps{SocialClient::Sina, SocialClient::WechatTimeline,
                                                            SocialClient::WechatSession, SocialClient::QQ,
                                                            SocialClient::Qzone};

SharePanelHost::SharePanelHost(const QList<SocialClient::Platform>& installed)
{
    ShareClient::shared().reset();
    // Apps not in the list are set to not installed explicitly, because the shared client would
    // otherwise keep the state of an earlier test.
    for (SocialClient::Platform app : allApps)
        SocialClient::shared().setInstalled(app, installed.contains(app));
    window.resize(DeviceProfile::screenSize());
    window.show();
}

void SharePanelHost::sharesSucceed()
{
    for (SocialClient::Platform app : allApps)
        ShareClient::shared().scriptResult(app, ShareClient::shared200);
}

void SharePanelHost::add(SharePanelView* panel)
{
    window.addOverlay(panel);
}

bool SharePanelHost::isOpen(const SharePanelView* panel) const
{
    return panel->parentWidget() == &window && panel->isVisible();
}

bool SharePanelHost::tapEntry(SharePanelView* panel, const QString& title)
{
    const qsizetype item = panel->shareTitleArray().indexOf(title);
    if (item < 0)
        return false;
    CollectionView* list = panel->shareCollectionView();
    // The frame is in content coordinates, so the scroll offset comes off before mapping to the
    // window. A centre at x 300 with an offset of 120 is tapped at 180 within the list.
    const QRectF frame = list->layout()->frameForItem(IndexPath::forItem(int(item)));
    return ScreenDriver(&window).tapAt(list->mapTo(&window, (frame.center() - list->contentOffset()).toPoint()))
        != nullptr;
}

QStringList SharePanelHost::toasts()
{
    QStringList texts;
    for (QLabel* toast : Toast::visibleToasts())
        texts.append(toast->text());
    return texts;
}
