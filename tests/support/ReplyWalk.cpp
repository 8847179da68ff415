/*
 * Rebuilds a nested QVariant by recursion: containers are copied, their strings replaced, and keys
 * and values of other types stay as they were. The notice form wraps the caller's callback and
 * runs the same walk, entering itself again for JSON found inside a base64 string.
 */
#include "tests/support/ReplyWalk.h"

#include <QJsonDocument>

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

QVariant ReplyWalk::changedWithNotices(const QVariant& value, const Change& change)
{
    return changed(value, [&change](const QString& key, const QString& shown) -> QVariant {
        if (key != QLatin1String("msg_content"))
            return change(key, shown);
        const QByteArray content = QByteArray::fromBase64(shown.toUtf8());
        const QJsonDocument json = QJsonDocument::fromJson(content);
        // Content {"a":"x"} reaches `change` as key "a" with "x"; content hello is no JSON object,
        // so it goes whole under "msg_content".
        const QByteArray rewritten = json.isObject()
            ? QJsonDocument::fromVariant(changedWithNotices(json.toVariant(), change)).toJson(QJsonDocument::Compact)
            : change(key, QString::fromUtf8(content)).toString().toUtf8();
        return QString::fromLatin1(rewritten.toBase64());
    });
}
