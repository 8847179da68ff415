#include "core/notices/NoticeStore.h"

#include "core/notices/NoticeStoreWriter.h"
#include "core/session/AppFilePaths.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/NotificationCenter.h"

namespace {
struct Store {
    QString path;
    NoticeStoreWriter::Kinds kinds;
    NoticeStoreWriter writer;
};

bool waitsForEachWrite = false;

Store& current()
{
    static Store* store = new Store;
    return *store;
}

// The store of the current app home, read from its file on first use.
Store& store()
{
    Store& s = current();
    const QString path = AppFilePaths::noticeStore();
    if (s.path != path) {
        // A missing or unreadable file reads as empty.
        s.kinds = NoticeStoreWriter::kindsFrom(Archive::read(path));
        s.writer.reset(path, s.kinds);
        s.path = path;
    }
    s.writer.setWaitsForEachWrite(waitsForEachWrite);
    return s;
}
}

void NoticeStore::append(const QString& kind, const QVariantMap& notice)
{
    ReceivedNoticeModel record;
    record.setValuesForKeysWithDictionary(notice);
    const QVariantMap encoded = record.encodeWithCoder();
    Store& s = store();
    s.kinds[kind].append(encoded);
    s.writer.append(kind, encoded);
    NotificationCenter::defaultCenter().postQueued("PUSHNOTIFICATion");
}

bool NoticeStore::removeKind(const QString& kind)
{
    Store& s = store();
    if (!s.kinds.remove(kind))
        return false;
    s.writer.removeKind(kind);
    return true;
}

std::vector<ReceivedNoticeModel> NoticeStore::notices(const QString& kind)
{
    std::vector<ReceivedNoticeModel> records;
    for (const QVariant& entry : store().kinds.value(kind)) {
        ReceivedNoticeModel record;
        record.initWithCoder(entry.toMap());
        records.push_back(record);
    }
    return records;
}

QStringList NoticeStore::kinds()
{
    return store().kinds.keys();
}

void NoticeStore::waitForWrites()
{
    current().writer.waitForWrites();
}

void NoticeStore::setWaitsForEachWrite(bool on)
{
    waitsForEachWrite = on;
}
