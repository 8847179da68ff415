#include "people/HeaderText.h"

#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/DeviceProfile.h"

qreal HeaderText::width()
{
    return DeviceProfile::screenSize().width() - 30;
}

qreal HeaderText::height(const QString& text, qreal pixelSize)
{
    return text.isEmpty() ? 0 : SharedHelpers::textSize(text, Look::systemFont(pixelSize), width()).height();
}
