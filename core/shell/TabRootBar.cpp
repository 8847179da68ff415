#include "core/shell/TabRootBar.h"

#include "core/session/Session.h"
#include "core/ui/Look.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace {
void setBar(ViewController* root, const QString& picture, const QColor& titleColor)
{
    NavigationController* navigation = root->navigationController();
    if (!navigation)
        return;
    navigation->navigationBar()->setBackgroundImage(ImageAssets::named(picture));
    navigation->navigationBar()->setTitleTextAttributes(Look::systemFont(19), titleColor);
}
}

void TabRootBar::showBlue(ViewController* root)
{
    setBar(root, Session::navigationBarImageName(), Qt::white);
}

void TabRootBar::showPlain(ViewController* root)
{
    setBar(root, QStringLiteral("1.6v导航栏下线"), Look::slate);
}
