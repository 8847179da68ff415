#include "platform/services/UrlOpener.h"

#include <QDesktopServices>
#include <QGuiApplication>

UrlOpener& UrlOpener::shared()
{
    static UrlOpener opener;
    return opener;
}

bool UrlOpener::openURL(const QUrl& url)
{
    if (!url.isValid() || !(url.scheme() == "http" || url.scheme() == "https"))
        return false;
    opened_.append(url);
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return true;
    return QDesktopServices::openUrl(url);
}
