/*
 * Shows the one-button alert and keeps time stamps as text in user defaults.
 */
#include "categories/TolvanKit.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertCenter.h"

void TolvanKit::alertViewMySelf(const QString& message)
{
    AlertCenter::shared().show({QStringLiteral("提示"), message, {QStringLiteral("确定")}, 0, {}});
}

void TolvanKit::savecurrentData(const QString& key)
{
    UserDefaults::standard().setObject(key, QString::number(Clock::current().nowMs()));
    UserDefaults::standard().synchronize();
}

QString TolvanKit::getcurrentData(const QString& key)
{
    // An empty stored text counts as none. The fallback is not stored, so later calls give later
    // times until savecurrentData runs.
    const QString stored = UserDefaults::standard().stringForKey(key);
    return stored.isEmpty() ? QString::number(Clock::current().nowMs()) : stored;
}
