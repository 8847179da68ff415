#include "core/notices/NoticeTextMessage.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
std::optional<QString> textAt(const QVariantMap& map, const QString& key)
{
    const QVariant value = map.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}
}

QByteArray NoticeTextMessage::encode() const
{
    // Keys of a JSON object come out sorted, which is the wire order: content, extra, user.
    QJsonObject object;
    object.insert("content", content);
    if (extra)
        object.insert("extra", *extra);
    const QVariantMap user = encodeUserInfo();
    if (senderUserInfo)
        object.insert("user", QJsonObject::fromVariantMap(user));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

void NoticeTextMessage::decodeWithData(const QByteArray& data)
{
    content.clear();
    extra.reset();
    senderUserInfo.reset();
    if (data.isEmpty())
        return;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return;
    const QVariantMap map = doc.object().toVariantMap();
    content = textAt(map, "content").value_or(QString());
    extra = textAt(map, "extra");
    decodeUserInfo(map.value("user"));
}

QString NoticeTextMessage::deliveryKey() const
{
    if (!extra)
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(extra->toUtf8());
    const QJsonValue id = doc.object().value("msg_id");
    return id.isString() ? id.toString() : id.isDouble() ? QString::number(id.toDouble(), 'f', 0) : QString();
}

QVariantMap NoticeTextMessage::encodeWithCoder() const
{
    QVariantMap archive{{"content", content}};
    if (extra)
        archive.insert("extra", *extra);
    return archive;
}

void NoticeTextMessage::initWithCoder(const QVariantMap& archive)
{
    content = textAt(archive, "content").value_or(QString());
    extra = textAt(archive, "extra");
}
