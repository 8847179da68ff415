#include "platform/ui/DeviceProfile.h"

#include "platform/foundation/Configuration.h"

#include <QStringList>

QSize DeviceProfile::parse(const QString& text)
{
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

QSize DeviceProfile::screenSize()
{
    const QSize size = parse(Configuration::value("screen/size"));
    return size.isValid() ? size : QSize(375, 667);
}

void DeviceProfile::setScreenSize(QSize size)
{
    Configuration::setOverride("screen/size", QString("%1x%2").arg(size.width()).arg(size.height()));
}
