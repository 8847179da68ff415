/*
 * Picks the shown banners out of a reply; a missing "data" or "banner_result" leaves the list
 * empty.
 */
#include "core/model/TopicBannerModel.h"

QList<TopicBannerModel> TopicBannerModel::shownBanners(const QVariantMap& reply)
{
    QList<TopicBannerModel> banners;
    for (const QVariant& item : reply.value("data").toMap().value("banner_result").toList()) {
        const QVariantMap map = item.toMap();
        // Through text() the number 10 passes as well as the text "10".
        if (RecordValue(map.value("banner_state")).text() != QLatin1String("10"))
            continue;
        TopicBannerModel banner;
        banner.setValuesForKeysWithDictionary(map);
        banners.append(banner);
    }
    return banners;
}
