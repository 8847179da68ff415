#pragma once

#include "core/net/ServerReply.h"

#include <QList>
#include <memory>

// A good reply's "data" as records, filled by key.
class ReplyRecords {
public:
    // The record "data" itself describes.
    template <typename Record> static Record fromData(const QVariantMap& reply)
    {
        Record record;
        record.setValuesForKeysWithDictionary(ServerReply::data(reply));
        return record;
    }

    // One record per entry of the list under "data".`key`, in reply order (an entry that is no
    // map gives an empty record).
    template <typename Record> static QList<Record> list(const QVariantMap& reply, const QString& key)
    {
        QList<Record> records;
        forEachRow(reply, key, [&](const QVariantMap& row) {
            records.append(Record());
            records.last().setValuesForKeysWithDictionary(row);
        });
        return records;
    }

    // The same records, for lists whose holders share them.
    template <typename Record>
    static QList<std::shared_ptr<Record>> shared(const QVariantMap& reply, const QString& key)
    {
        QList<std::shared_ptr<Record>> records;
        forEachRow(reply, key, [&](const QVariantMap& row) {
            records.append(std::make_shared<Record>());
            records.last()->setValuesForKeysWithDictionary(row);
        });
        return records;
    }

private:
    template <typename Each> static void forEachRow(const QVariantMap& reply, const QString& key, Each each)
    {
        for (const QVariant& row : ServerReply::data(reply).value(key).toList())
            each(row.toMap());
    }
};
