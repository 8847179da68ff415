#include "core/settings/ClientVersionOffer.h"

#include "core/net/ServerReply.h"

std::optional<ClientVersionOffer> ClientVersionOffer::fromReply(const QVariantMap& reply)
{
    const QVariant data = reply.value("data");
    if (data.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap fields = data.toMap();
    ClientVersionOffer offer;
    offer.cancelTitle = ServerReply::text(fields.value("force_update")) == QLatin1String("true")
                            ? QString()
                            : QStringLiteral("取消");
    offer.message = ServerReply::text(fields.value("description")).replace(QStringLiteral("。"), QStringLiteral("。\n"));
    return offer;
}
