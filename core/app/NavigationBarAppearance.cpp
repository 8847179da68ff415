/*
 * Styles navigation bars from one event filter on the application, so no screen has to set the
 * picture or the shadow itself.
 */
#include "core/app/NavigationBarAppearance.h"

#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationBar.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace {
QPointer<NavigationBarAppearance>& installed()
{
    // The application owns the filter; the QPointer turns null when it is deleted, so
    // isInstalled() never reports a dead filter.
    static QPointer<NavigationBarAppearance> filter;
    return filter;
}
}

void NavigationBarAppearance::install()
{
    if (installed())
        return;
    auto* filter = new NavigationBarAppearance(qApp);
    qApp->installEventFilter(filter);
    installed() = filter;
}

bool NavigationBarAppearance::isInstalled()
{
    return installed() != nullptr;
}

bool NavigationBarAppearance::eventFilter(QObject* watched, QEvent* event)
{
    // Polish comes once per widget, before it is first shown.
    if (event->type() == QEvent::Polish) {
        if (auto* bar = qobject_cast<NavigationBar*>(watched)) {
            bar->setBackgroundImage(ImageAssets::named(QStringLiteral("1.6v导航栏下线")));
            bar->setShadowHidden(true);
        }
    }
    // False lets the bar go on to handle its own Polish.
    return false;
}
