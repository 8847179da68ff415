/*
 * Carries a record's fields to and from key-value maps, using the record's own forEachField to
 * reach them. Archiving and restoring match by name and touch every visited field, while filling
 * from a server map changes just the fields whose keys the map holds. Filling depends on
 * fieldNames() and forEachField running in the same order, since a name leads to its field by
 * position. A file holds the archive map, written and read through Archive.
 */
#include "core/model/ArchivableRecord.h"

#include "platform/foundation/Archive.h"

#include <QVarLengthArray>
#include <algorithm>

QVariantMap ArchivableRecord::encodeWithCoder() const
{
    QVariantMap archive;
    // The visitor hands out mutable references, hence the cast; the lambda here only reads them.
    const_cast<ArchivableRecord*>(this)->forEachField([&](const char* name, RecordValue& value) {
        archive.insert(QString::fromLatin1(name), value.hasValue() ? value.variant() : Archive::null());
    });
    encodeOtherFields(archive);
    return archive;
}

void ArchivableRecord::initWithCoder(const QVariantMap& archive)
{
    forEachField([&](const char* name, RecordValue& value) {
        const QVariant entry = archive.value(QString::fromLatin1(name));
        value = entry.isValid() && !Archive::isNull(entry) ? RecordValue(entry) : RecordValue::null();
    });
    restoreOtherFields(archive);
}

ArchivableRecord::FieldNames::FieldNames(std::initializer_list<const char*> visitingOrder)
{
    for (const char* name : visitingOrder)
        entries_.push_back({QString::fromLatin1(name), qsizetype(entries_.size())});
    // Sorting loses the visiting order, which place keeps: {"b", "a"} becomes "a" with place 1,
    // then "b" with place 0. The order must match that of QVariantMap keys, or the walk in
    // setValuesForKeysWithDictionary would step past matches.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
}

void ArchivableRecord::setValuesForKeysWithDictionary(const QVariantMap& map)
{
    QVarLengthArray<RecordValue*, 64> fields;
    forEachField([&](const char*, RecordValue& value) { fields.append(&value); });
    // The map and the names are both in key order, so one walk pairs them up.
    const auto& names = fieldNames().inKeyOrder();
    auto name = names.begin();
    for (auto entry = map.begin(); entry != map.end() && name != names.end();) {
        const int order = QString::compare(entry.key(), name->name);
        if (order < 0) {
            ++entry;
        } else if (order > 0) {
            // The map lacks this name, so its field keeps the value it had.
            ++name;
        } else {
            if (name->place < fields.size())
                *fields[name->place] = entry->isValid() ? RecordValue(*entry) : RecordValue::null();
            ++entry;
            ++name;
        }
    }
}

void ArchivableRecord::setValue(const QString& key, const QVariant& value)
{
    setValuesForKeysWithDictionary({{key, value}});
}

RecordValue ArchivableRecord::valueForKey(const QString& key) const
{
    RecordValue found;
    const_cast<ArchivableRecord*>(this)->forEachField([&](const char* name, RecordValue& value) {
        if (key == QLatin1String(name))
            found = value;
    });
    return found;
}

QVariantMap ArchivableRecord::presentValues() const
{
    QVariantMap values;
    const_cast<ArchivableRecord*>(this)->forEachField([&](const char* name, RecordValue& value) {
        if (value.hasValue())
            values.insert(QString::fromLatin1(name), value.variant());
    });
    return values;
}

bool ArchivableRecord::archiveTo(const QString& path) const
{
    return Archive::write(path, encodeWithCoder());
}

bool ArchivableRecord::restoreFrom(const QString& path)
{
    const auto tree = Archive::read(path);
    // Checked before anything is assigned, so a failed read leaves the record as it was.
    if (!tree || tree->typeId() != QMetaType::QVariantMap)
        return false;
    initWithCoder(tree->toMap());
    return true;
}
