#include "core/settings/ClientVersionOffer.h"

ClientVersionOffer ClientVersionOffer::from(const ClientVersion& version)
{
    ClientVersionOffer offer;
    offer.cancelTitle = version.isForced() ? QString() : QStringLiteral("取消");
    offer.message = QString(version.description).replace(QStringLiteral("。"), QStringLiteral("。\n"));
    return offer;
}
