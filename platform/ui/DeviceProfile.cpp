/*
 * Turns the "screen/size" setting into a size and keeps the result under the configuration
 * generation it was read for. Text that doesn't parse gives 375x667.
 */
#include "platform/ui/DeviceProfile.h"

#include "platform/foundation/Configuration.h"

#include <QMutex>
#include <QStringList>
#include <limits>

QSize DeviceProfile::parse(const QString& text)
{
    // "390X844" becomes "390x844" and splits into two parts; "390" or "1x2x3" gives an invalid
    // size.
    const QStringList parts = text.trimmed().toLower().split('x');
    if (parts.size() != 2)
        return {};
    bool okW = false;
    bool okH = false;
    const int w = parts[0].toInt(&okW);
    const int h = parts[1].toInt(&okH);
    if (!okW || !okH || w < 200 || h < 300 || w > 2000 || h > 3000)
        return {};
    return {w, h};
}

// Layouts ask for the size all the time: it is worked out again only when the configuration changed.
QSize DeviceProfile::screenSize()
{
    static QMutex mutex;
    static quint64 keptFor = std::numeric_limits<quint64>::max();
    static QSize kept;
    // Read before the value: if the setting changes in between, the result is kept under the older
    // number and worked out again next time.
    const quint64 now = Configuration::generation();
    QMutexLocker lock(&mutex);
    if (keptFor != now) {
        const QSize size = parse(Configuration::value("screen/size"));
        kept = size.isValid() ? size : QSize(375, 667);
        keptFor = now;
    }
    return kept;
}

void DeviceProfile::setScreenSize(QSize size)
{
    Configuration::setOverride("screen/size", QString("%1x%2").arg(size.width()).arg(size.height()));
}
