#include "tests/support/ReplyWalk.h"

QVariant ReplyWalk::changed(const QVariant& value, const Change& change, const QString& key)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            *it = changed(*it, change, it.key());
        return map;
    }
    case QMetaType::QVariantList: {
        QVariantList list = value.toList();
        for (QVariant& item : list)
            item = changed(item, change);
        return list;
    }
    case QMetaType::QString:
        return change(key, value.toString());
    default:
        return value;
    }
}
