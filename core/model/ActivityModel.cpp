/*
 * Picks the entries of "banner_result" in a server reply whose "banner_state" is exactly "10" and
 * fills one record from each, in the reply's order.
 */
#include "core/model/ActivityModel.h"

#include "core/net/ServerReply.h"

QList<ActivityModel> ActivityModel::shownBanners(const QVariantMap& reply)
{
    QList<ActivityModel> banners;
    for (const QVariant& item : ServerReply::data(reply).value("banner_result").toList()) {
        const QVariantMap map = item.toMap();
        if (ServerReply::text(map.value("banner_state")) != QLatin1String("10"))
            continue;
        ActivityModel banner;
        banner.setValuesForKeysWithDictionary(map);
        banners.append(banner);
    }
    return banners;
}
