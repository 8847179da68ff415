#include "core/notices/NoticeStore.h"

#include "core/notices/NoticeStoreWriter.h"
#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/NotificationCenter.h"

namespace {
struct Store {
    QString path;
    NoticeStoreWriter::Kinds kinds;
    // How many kept notices carry each "msg_id".
    QHash<QString, int> msgIds;
    NoticeStoreWriter writer;
};

QString msgIdOf(const QVariant& record)
{
    return record.toMap().value("msg_id").toString();
}

void count(Store& s, const QVariantList& records, int step)
{
    for (const QVariant& record : records) {
        const QString id = msgIdOf(record);
        if (id.isEmpty())
            continue;
        if ((s.msgIds[id] += step) <= 0)
            s.msgIds.remove(id);
    }
}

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
        s.msgIds.clear();
        for (const QVariantList& records : std::as_const(s.kinds))
            count(s, records, 1);
        s.writer.reset(path, s.kinds);
        s.path = path;
    }
    s.writer.setWaitsForEachWrite(waitsForEachWrite);
    return s;
}
}

void NoticeStore::append(const QString& kind, const QVariantMap& notice, std::function<void()> written)
{
    ReceivedNoticeModel record;
    record.setValuesForKeysWithDictionary(notice);
    const QVariantMap encoded = record.encodeWithCoder();
    Store& s = store();
    s.kinds[kind].append(encoded);
    count(s, {encoded}, 1);
    s.writer.append(kind, encoded, std::move(written));
    NotificationCenter::shared().postQueued(Session::noticesChangedNotification);
}

bool NoticeStore::removeKind(const QString& kind)
{
    Store& s = store();
    const auto it = s.kinds.find(kind);
    if (it == s.kinds.end())
        return false;
    count(s, *it, -1);
    s.kinds.erase(it);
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

bool NoticeStore::holds(const QString& msgId)
{
    return !msgId.isEmpty() && store().msgIds.contains(msgId);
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
