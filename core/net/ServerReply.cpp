#include "core/net/ServerReply.h"

#include "core/model/RecordValue.h"

QString ServerReply::text(const QVariant& value)
{
    return RecordValue(value).text();
}

QString ServerReply::statusText(const QVariantMap& reply)
{
    const QVariant status = reply.value("base").toMap().value("status");
    // Only a text or a number is a status; a boolean false must not read as "0".
    if (status.typeId() == QMetaType::QString || status.typeId() == QMetaType::Double
        || status.typeId() == QMetaType::LongLong || status.typeId() == QMetaType::Int)
        return text(status);
    return {};
}

QString ServerReply::errtext(const QVariantMap& reply)
{
    return text(reply.value("base").toMap().value("errtext"));
}

QVariantMap ServerReply::data(const QVariantMap& reply)
{
    return reply.value("data").toMap();
}

bool ServerReply::carries(const QVariantMap& reply, const QString& key)
{
    const QVariant data = reply.value("data");
    if (data.typeId() != QMetaType::QVariantMap)
        return false;
    if (key.isEmpty())
        return true;
    const QVariant value = data.toMap().value(key);
    // Lists come under "..._result"; any other key is a field the record cannot do without.
    if (key.endsWith(QLatin1String("_result")))
        return value.typeId() == QMetaType::QVariantList;
    return value.isValid() && !value.isNull();
}
