#include "core/model/TopicBannerModel.h"

#include "core/net/ServerReply.h"

QList<TopicBannerModel> TopicBannerModel::shownBanners(const QVariantMap& reply)
{
    QList<TopicBannerModel> banners;
    for (const QVariant& item : ServerReply::data(reply).value("banner_result").toList()) {
        const QVariantMap map = item.toMap();
        if (ServerReply::text(map.value("banner_state")) != QLatin1String("10"))
            continue;
        TopicBannerModel banner;
        banner.setValuesForKeysWithDictionary(map);
        banners.append(banner);
    }
    return banners;
}
