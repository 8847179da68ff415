#include "core/net/ServerReply.h"

#include "core/model/RecordValue.h"

QString ServerReply::text(const QVariant& value)
{
    return RecordValue(value).text();
}

QString ServerReply::statusText(const QVariantMap& reply)
{
    return text(reply.value("base").toMap().value("status"));
}

QString ServerReply::errtext(const QVariantMap& reply)
{
    return text(reply.value("base").toMap().value("errtext"));
}

QVariantMap ServerReply::data(const QVariantMap& reply)
{
    return reply.value("data").toMap();
}
