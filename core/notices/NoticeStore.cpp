#include "core/notices/NoticeStore.h"

#include "core/session/AppFilePaths.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/NotificationCenter.h"

QVariantMap NoticeStore::read()
{
    const auto tree = Archive::read(AppFilePaths::noticeStore());
    if (!tree || tree->typeId() != QMetaType::QVariantMap)
        return {};
    return tree->toMap();
}

void NoticeStore::append(const QString& kind, const QVariantMap& notice)
{
    ReceivedNoticeModel record;
    record.setValuesForKeysWithDictionary(notice);
    QVariantMap store = read();
    QVariantList list = store.value(kind).toList();
    list.append(record.encodeWithCoder());
    store.insert(kind, list);
    Archive::write(AppFilePaths::noticeStore(), store);
    NotificationCenter::defaultCenter().postQueued("PUSHNOTIFICATion");
}

bool NoticeStore::removeKind(const QString& kind)
{
    QVariantMap store = read();
    if (!store.remove(kind))
        return false;
    Archive::write(AppFilePaths::noticeStore(), store);
    return true;
}

std::vector<ReceivedNoticeModel> NoticeStore::notices(const QString& kind)
{
    std::vector<ReceivedNoticeModel> records;
    for (const QVariant& entry : read().value(kind).toList()) {
        ReceivedNoticeModel record;
        record.initWithCoder(entry.toMap());
        records.push_back(record);
    }
    return records;
}

QStringList NoticeStore::kinds()
{
    return read().keys();
}
