#pragma once

#include "core/model/RecordValue.h"

#include <QVariantMap>
#include <functional>
#include <initializer_list>
#include <vector>

// Base of the archivable records. A record lists its fields once (LUMEKO_RECORD_FIELDS); this
// base archives and restores them under their names and fills them from server maps by key,
// ignoring keys the record does not have.
class ArchivableRecord {
public:
    using FieldVisitor = std::function<void(const char* name, RecordValue& value)>;

    // A record's field names in key order, each with its place in the visiting order; made
    // once per record class (LUMEKO_RECORD_FIELDS writes both from the one list), so filling
    // walks a reply map and the names side by side instead of looking every name up.
    class FieldNames {
    public:
        FieldNames(std::initializer_list<const char*> visitingOrder);
        struct Entry {
            QString name;
            qsizetype place;
        };
        const std::vector<Entry>& inKeyOrder() const { return entries_; }

    private:
        std::vector<Entry> entries_;
    };

    virtual ~ArchivableRecord() = default;
    virtual void forEachField(const FieldVisitor& visit) = 0;
    virtual const FieldNames& fieldNames() const = 0;

    // Archive form: every field under its name; a field with no value goes as null.
    QVariantMap encodeWithCoder() const;
    // Restores from an archive map: a missing or null entry gives the null value.
    void initWithCoder(const QVariantMap& archive);
    // Fills from a server map: matching keys set their field, other keys are ignored.
    void setValuesForKeysWithDictionary(const QVariantMap& map);
    // The one-field form of the above; unknown keys do nothing.
    void setValue(const QString& key, const QVariant& value);
    RecordValue valueForKey(const QString& key) const;
    // The fields that have a value, under their names: what filling from a server map set.
    QVariantMap presentValues() const;

    bool archiveTo(const QString& path) const;
    bool restoreFrom(const QString& path);

protected:
    // Fields that are not server values (lists of records, cached sizes) archive themselves
    // here, under their own names; the server never fills them.
    virtual void encodeOtherFields(QVariantMap& /*archive*/) const {}
    virtual void restoreOtherFields(const QVariantMap& /*archive*/) {}
};

#define LUMEKO_DECLARE_FIELD(name) RecordValue name;
#define LUMEKO_VISIT_FIELD(name) visit(#name, name);
#define LUMEKO_FIELD_NAME(name) #name,
// Declares the fields of a FIELDS(F) list, the visitor over them and their names.
#define LUMEKO_RECORD_FIELDS(LIST)                                                                                     \
    LIST(LUMEKO_DECLARE_FIELD)                                                                                         \
    void forEachField(const FieldVisitor& visit) override                                                              \
    {                                                                                                                  \
        LIST(LUMEKO_VISIT_FIELD)                                                                                       \
    }                                                                                                                  \
    const FieldNames& fieldNames() const override                                                                      \
    {                                                                                                                  \
        static const FieldNames names{LIST(LUMEKO_FIELD_NAME)};                                                        \
        return names;                                                                                                  \
    }
