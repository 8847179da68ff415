#include "core/session/LastReadStamps.h"

#include "core/session/Session.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/UserDefaults.h"

#include <QUrl>

namespace {
// The account that the phone's own stamps belong to, set when the first account needs one.
const QString ownerKey = QStringLiteral("lastReadStampsOwner");
}

void LastReadStamps::save(const QString& key)
{
    SharedHelpers::saveLastReadTime(storageKey(key));
}

QString LastReadStamps::value(const QString& key)
{
    return SharedHelpers::lastReadTime(storageKey(key));
}

QString LastReadStamps::stored(const QString& key)
{
    return UserDefaults::shared().stringForKey(storageKey(key));
}

QString LastReadStamps::storageKey(const QString& key)
{
    const QString account = Session::isSignedIn() ? Session::shared().sessionModel().user_id.text() : QString();
    if (account.isEmpty())
        return key;
    // Encoded, so that no id can reach into another account's group.
    const QString own =
        QStringLiteral("lastReadStamps/%1/%2").arg(QString::fromLatin1(QUrl::toPercentEncoding(account)), key);
    UserDefaults& defaults = UserDefaults::shared();
    if (!defaults.hasKey(key))
        return own;
    const QString owner = defaults.stringForKey(ownerKey);
    if (!owner.isEmpty() && owner != account)
        return own;
    if (owner.isEmpty())
        defaults.setObject(ownerKey, account);
    // Where the account has a stamp of its own too, the later of the two moments stays.
    const QString phones = defaults.stringForKey(key);
    if (!defaults.hasKey(own) || defaults.stringForKey(own).toLongLong() < phones.toLongLong())
        defaults.setObject(own, phones);
    defaults.removeObjectForKey(key);
    defaults.synchronize();
    return own;
}
