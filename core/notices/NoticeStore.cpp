#include "core/notices/NoticeStore.h"

#include "core/session/SessionId.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/NotificationCenter.h"

QVariantMap NoticeStore::read()
{
    const auto tree = Archive::read(SessionId::getPushNewPath());
    if (!tree || tree->typeId() != QMetaType::QVariantMap)
        return {};
    return tree->toMap();
}

void NoticeStore::savePushNewWith(const QString& kind, const QVariantMap& notice)
{
    PushNotificationModel record;
    record.setValuesForKeysWithDictionary(notice);
    QVariantMap store = read();
    QVariantList list = store.value(kind).toList();
    list.append(record.encodeWithCoder());
    store.insert(kind, list);
    Archive::write(SessionId::getPushNewPath(), store);
    NotificationCenter::defaultCenter().postQueued("PUSHNOTIFICATion");
}

bool NoticeStore::removeKind(const QString& kind)
{
    QVariantMap store = read();
    if (!store.remove(kind))
        return false;
    Archive::write(SessionId::getPushNewPath(), store);
    return true;
}

std::vector<PushNotificationModel> NoticeStore::notices(const QString& kind)
{
    std::vector<PushNotificationModel> records;
    for (const QVariant& entry : read().value(kind).toList()) {
        PushNotificationModel record;
        record.initWithCoder(entry.toMap());
        records.push_back(record);
    }
    return records;
}

QStringList NoticeStore::kinds()
{
    return read().keys();
}
