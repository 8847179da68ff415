/*
 * Turns a QVariant tree into a binary property list and back. Encoding builds library nodes
 * recursively, wraps them in a root dictionary under "$top" and serialises that; decoding checks
 * the raw bytes first, parses them, then rebuilds the tree from "$top". Both directions are all or
 * nothing: one value that cannot be converted makes the whole tree fail. The file functions add
 * only reading and writing around these two.
 */
#include "platform/foundation/Archive.h"

#include "platform/foundation/AppIdentity.h"
#include "platform/foundation/BinaryPlistCheck.h"
#include "platform/foundation/StoredFile.h"

#include <QFile>
#include <limits>
#include <plist/plist.h>

namespace {
// What the plist library takes as a C string; nothing for text it would cut at U+0000.
std::optional<QByteArray> cString(const QString& text)
{
    if (text.contains(QChar(0)))
        return std::nullopt;
    return text.toUtf8();
}

// Whole numbers travel as the library's 64-bit integers, which come back signed; an unsigned
// value above the signed range goes as its decimal text, so it keeps its value.
plist_t numberNode(const QVariant& value)
{
    // 2^63 is the first value to go as text, and it comes back as a string, not a number.
    if (value.typeId() == QMetaType::ULongLong && value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
        return plist_new_string(QByteArray::number(value.toULongLong()).constData());
    // A negative number wraps here and is unwrapped by the cast in fromNode: -1 goes in as 2^64 -
    // 1 and qint64 makes it -1 again.
    return plist_new_uint(uint64_t(value.toLongLong()));
}

plist_t toNode(const QVariant& value, int depth);

// The caller owns the returned node. On failure the half-built dictionary is freed together with
// the items already put in it, and null is passed up so that each level above does the same.
plist_t dictNode(const QVariantMap& map, int depth)
{
    plist_t dict = plist_new_dict();
    for (auto it = map.begin(); it != map.end(); ++it) {
        const auto key = cString(it.key());
        plist_t item = key ? toNode(it.value(), depth + 1) : nullptr;
        if (!item) {
            plist_free(dict);
            return nullptr;
        }
        // The dictionary owns the item from here on, so it must not be freed separately.
        plist_dict_set_item(dict, key->constData(), item);
    }
    return dict;
}

plist_t arrayNode(const QVariantList& list, int depth)
{
    plist_t array = plist_new_array();
    for (const QVariant& element : list) {
        plist_t item = toNode(element, depth + 1);
        if (!item) {
            plist_free(array);
            return nullptr;
        }
        plist_array_append_item(array, item);
    }
    return array;
}

// Null travels as a UID of 0, the slot a keyed archive reserves for "no object". Nothing when
// the tree holds what the file could not give back: a text with U+0000, or nesting deeper
// than a read accepts.
plist_t toNode(const QVariant& value, int depth)
{
    // An invalid QVariant is stored like null, so it comes back as Archive::null().
    if (Archive::isNull(value) || !value.isValid())
        return plist_new_uid(0);
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
        // A container at depth d sits inside d others, the root wrapper included, so the deepest
        // one allowed has d = maxDepth - 1 and makes maxDepth levels in the file. Leaves are not
        // counted.
        return depth < BinaryPlistCheck::maxDepth ? dictNode(value.toMap(), depth) : nullptr;
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return depth < BinaryPlistCheck::maxDepth ? arrayNode(value.toList(), depth) : nullptr;
    case QMetaType::Bool:
        return plist_new_bool(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return numberNode(value);
    case QMetaType::Double:
    case QMetaType::Float:
        return plist_new_real(value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return plist_new_data(bytes.constData(), uint64_t(bytes.size()));
    }
    // Types without a case of their own, such as dates, are stored as text and come back as
    // QString.
    default: {
        const auto text = cString(value.toString());
        return text ? plist_new_string(text->constData()) : nullptr;
    }
    }
}

std::optional<QVariant> fromNode(plist_t node);

// Every entry of a dictionary, or nothing when one does not read.
std::optional<QVariant> mapFrom(plist_t node)
{
    QVariantMap map;
    const uint32_t size = plist_dict_get_size(node);
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(node, &it);
    for (uint32_t i = 0; i < size; ++i) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, it, &key, &item);
        const QString name = QString::fromUtf8(key);
        // The key is a copy that belongs to the caller, while the item still belongs to the
        // dictionary and is not freed.
        free(key);
        auto value = item ? fromNode(item) : std::nullopt;
        if (!value) {
            free(it);
            return std::nullopt;
        }
        // Should a key come up twice, the later value replaces the earlier one.
        map.insert(name, *value);
    }
    free(it);
    return map;
}

std::optional<QVariant> fromNode(plist_t node)
{
    switch (plist_get_node_type(node)) {
    case PLIST_DICT:
        return mapFrom(node);
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t n = plist_array_get_size(node);
        for (uint32_t i = 0; i < n; ++i) {
            auto value = fromNode(plist_array_get_item(node, i));
            if (!value)
                return std::nullopt;
            list.append(*value);
        }
        return list;
    }
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return QVariant(b != 0);
    }
    case PLIST_UINT: {
        uint64_t v = 0;
        plist_get_uint_val(node, &v);
        return QVariant(qint64(v));
    }
    case PLIST_REAL: {
        double v = 0;
        plist_get_real_val(node, &v);
        return QVariant(v);
    }
    case PLIST_DATA: {
        char* data = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &data, &length);
        QByteArray bytes(data, qsizetype(length));
        // The library allocated this copy of the data; the string pointer in the next case points
        // into the node and must not be freed.
        free(data);
        return QVariant(bytes);
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return QVariant(QString::fromUtf8(text, qsizetype(length)));
    }
    case PLIST_UID:
        return Archive::null();
    // A node type that encode never writes, such as a date, makes the whole tree unreadable
    // instead of leaving a gap.
    default:
        return std::nullopt;
    }
}
}

bool Archive::isNull(const QVariant& value)
{
    return value.typeId() == QMetaType::Nullptr;
}

QByteArray Archive::encode(const QVariant& tree)
{
    // The root wrapper is one level of the nesting a read accepts.
    plist_t top = toNode(tree, 1);
    // Nothing else has been allocated yet, so a refused tree can return at once.
    if (!top)
        return {};
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "$archiver", plist_new_string(AppIdentity::current().archiverName.toUtf8().constData()));
    plist_dict_set_item(root, "$version", plist_new_uint(1));
    plist_dict_set_item(root, "$top", top);
    char* bin = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bin, &length);
    QByteArray bytes(bin, qsizetype(length));
    plist_to_bin_free(bin);
    // Frees the tree nodes too, since the root took over `top`.
    plist_free(root);
    return bytes;
}

std::optional<QVariant> Archive::decode(const QByteArray& bytes)
{
    // This has to come before the library sees the bytes: it turns away reference loops, excessive
    // nesting and texts holding U+0000.
    if (!BinaryPlistCheck::isSafeToParse(bytes))
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_bin(bytes.constData(), uint32_t(bytes.size()), &root);
    if (!root)
        return std::nullopt;
    std::optional<QVariant> result;
    // Only the presence of "$archiver" matters, not its value, so archives written under another
    // archiver name still read. A root that is not a dictionary gives nothing.
    plist_t archiver = plist_get_node_type(root) == PLIST_DICT ? plist_dict_get_item(root, "$archiver") : nullptr;
    plist_t top = archiver ? plist_dict_get_item(root, "$top") : nullptr;
    if (top)
        result = fromNode(top);
    plist_free(root);
    // A stored null gives an optional that holds Archive::null(), which differs from the empty
    // optional of a failed read.
    return result;
}

bool Archive::write(const QString& path, const QVariant& tree)
{
    const QByteArray bytes = encode(tree);
    // An accepted tree always has the wrapper's bytes, so empty means refused, and the file at the
    // path is then left alone.
    return !bytes.isEmpty() && StoredFile::write(path, bytes);
}

std::optional<QVariant> Archive::read(const QString& path)
{
    const auto bytes = StoredFile::read(path, StoredFile::archiveLimit);
    if (!bytes)
        return std::nullopt;
    return decode(*bytes);
}
