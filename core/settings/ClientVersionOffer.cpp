/*
 * Maps a version to alert texts; an empty cancel title alone carries the forced flag.
 */
#include "core/settings/ClientVersionOffer.h"

ClientVersionOffer ClientVersionOffer::from(const ClientVersion& version)
{
    ClientVersionOffer offer;
    offer.cancelTitle = version.isForced() ? QString() : QStringLiteral("取消");
    offer.message = version.shownDescription();
    return offer;
}
