/*
 * Sends web addresses to the desktop and records the requests it accepts.
 */
#include "platform/services/UrlOpener.h"

#include <QDesktopServices>
#include <QGuiApplication>

UrlOpener& UrlOpener::shared()
{
    static UrlOpener opener;
    return opener;
}

QUrl UrlOpener::settingsURL()
{
    return QUrl(QStringLiteral("app-settings:"));
}

bool UrlOpener::openURL(const QUrl& url)
{
    // Comes before the scheme check, which would turn this address away without recording it.
    if (url == settingsURL()) {
        opened_.append(url);
        return false;
    }
    if (!url.isValid() || !(url.scheme() == "http" || url.scheme() == "https"))
        return false;
    opened_.append(url);
    // Headless runs report success with nothing launched.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return true;
    return QDesktopServices::openUrl(url);
}
