#include "platform/foundation/Archive.h"

#include "platform/foundation/AppIdentity.h"

#include <QFile>
#include <QSaveFile>
#include <plist/plist.h>

namespace {
// Null travels as a UID of 0, the slot a keyed archive reserves for "no object".
plist_t toNode(const QVariant& value)
{
    if (Archive::isNull(value) || !value.isValid())
        return plist_new_uid(0);
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        plist_t dict = plist_new_dict();
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            plist_dict_set_item(dict, it.key().toUtf8().constData(), toNode(it.value()));
        return dict;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        plist_t array = plist_new_array();
        for (const QVariant& item : value.toList())
            plist_array_append_item(array, toNode(item));
        return array;
    }
    case QMetaType::Bool:
        return plist_new_bool(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return plist_new_uint(uint64_t(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return plist_new_real(value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return plist_new_data(bytes.constData(), uint64_t(bytes.size()));
    }
    default:
        return plist_new_string(value.toString().toUtf8().constData());
    }
}

std::optional<QVariant> fromNode(plist_t node)
{
    switch (plist_get_node_type(node)) {
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        for (;;) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, it, &key, &item);
            if (!key)
                break;
            auto value = fromNode(item);
            const QString name = QString::fromUtf8(key);
            free(key);
            if (!value) {
                free(it);
                return std::nullopt;
            }
            map.insert(name, *value);
        }
        free(it);
        return map;
    }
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
        free(data);
        return QVariant(bytes);
    }
    case PLIST_STRING: {
        char* text = nullptr;
        plist_get_string_val(node, &text);
        QString s = QString::fromUtf8(text);
        free(text);
        return QVariant(s);
    }
    case PLIST_UID:
        return Archive::null();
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
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "$archiver", plist_new_string(AppIdentity::current().archiverName.toUtf8().constData()));
    plist_dict_set_item(root, "$version", plist_new_uint(1));
    plist_dict_set_item(root, "$top", toNode(tree));
    char* bin = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bin, &length);
    QByteArray bytes(bin, qsizetype(length));
    plist_to_bin_free(bin);
    plist_free(root);
    return bytes;
}

std::optional<QVariant> Archive::decode(const QByteArray& bytes)
{
    if (bytes.size() < 8 || !bytes.startsWith("bplist00"))
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_bin(bytes.constData(), uint32_t(bytes.size()), &root);
    if (!root)
        return std::nullopt;
    std::optional<QVariant> result;
    plist_t archiver = plist_get_node_type(root) == PLIST_DICT ? plist_dict_get_item(root, "$archiver") : nullptr;
    plist_t top = archiver ? plist_dict_get_item(root, "$top") : nullptr;
    if (top)
        result = fromNode(top);
    plist_free(root);
    return result;
}

bool Archive::write(const QString& path, const QVariant& tree)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(encode(tree));
    return file.commit();
}

std::optional<QVariant> Archive::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decode(file.readAll());
}
