/*
 * Swaps the picture and title look of the navigation bar a root screen sits under; both public
 * calls go through setBar and differ in the picture and colour they pass.
 */
#include "core/shell/TabRootBar.h"

#include "core/ui/Look.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace {
void setBar(ViewController* root, const QString& picture, const QColor& titleColor)
{
    // A root that is not in a navigation controller has no bar to change, so the call does
    // nothing.
    NavigationController* navigation = root->navigationController();
    if (!navigation)
        return;
    navigation->navigationBar()->setBackgroundImage(ImageAssets::named(picture));
    navigation->navigationBar()->setTitleTextAttributes(Look::systemFont(19), titleColor);
}

// The blue bar's picture is drawn for each phone size.
QString blueBarPicture()
{
    if (DeviceProfile::is(375, 667))
        return QStringLiteral("ipnava6");
    if (DeviceProfile::is(414, 736))
        return QStringLiteral("ipnava6p");
    // Also the fallback for a size that matches neither test above.
    return QStringLiteral("ipnava5");
}
}

void TabRootBar::showBlue(ViewController* root)
{
    setBar(root, blueBarPicture(), Qt::white);
}

void TabRootBar::showPlain(ViewController* root)
{
    setBar(root, QStringLiteral("1.6v导航栏下线"), Look::slate);
}
