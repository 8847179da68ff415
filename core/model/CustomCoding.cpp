/*
 * Archives, restores and fills a record's fields through forEachField, matching them by name.
 * Restoring overwrites every visited field, with null where the archive has no value, whereas
 * filling leaves a field alone when the map lacks its key. Values outside the visitor go through
 * encodeOtherFields and restoreOtherFields, each called after the visited fields are done.
 */
#include "core/model/CustomCoding.h"

#include "platform/foundation/Archive.h"

QVariantMap CustomCoding::encodeWithCoder() const
{
    QVariantMap archive;
    const_cast<CustomCoding*>(this)->forEachField([&](const char* name, RecordValue& value) {
        archive.insert(QString::fromLatin1(name), value.hasValue() ? value.variant() : Archive::null());
    });
    encodeOtherFields(archive);
    return archive;
}

void CustomCoding::initWithCoder(const QVariantMap& archive)
{
    forEachField([&](const char* name, RecordValue& value) {
        const QVariant entry = archive.value(QString::fromLatin1(name));
        value = entry.isValid() && !Archive::isNull(entry) ? RecordValue(entry) : RecordValue::null();
    });
    restoreOtherFields(archive);
}

void CustomCoding::setValuesForKeysWithDictionary(const QVariantMap& map)
{
    forEachField([&](const char* name, RecordValue& value) {
        auto it = map.constFind(QString::fromLatin1(name));
        // The test is for the key, not the value: a key present with an invalid value still
        // overwrites the field, with the archive's null.
        if (it != map.constEnd())
            value = RecordValue(it->isValid() ? *it : Archive::null());
    });
}

void CustomCoding::setValue(const QString& key, const QVariant& value)
{
    setValuesForKeysWithDictionary({{key, value}});
}

RecordValue CustomCoding::valueForKey(const QString& key) const
{
    // Stays default-constructed when no field has this name.
    RecordValue found;
    const_cast<CustomCoding*>(this)->forEachField([&](const char* name, RecordValue& value) {
        if (key == QLatin1String(name))
            found = value;
    });
    return found;
}

bool CustomCoding::archiveTo(const QString& path) const
{
    return Archive::write(path, encodeWithCoder());
}

bool CustomCoding::restoreFrom(const QString& path)
{
    const auto tree = Archive::read(path);
    if (!tree || tree->typeId() != QMetaType::QVariantMap)
        return false;
    initWithCoder(tree->toMap());
    return true;
}
