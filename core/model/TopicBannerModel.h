#pragma once

#include "core/model/ArchivableRecord.h"

#include <QList>

// A discover banner, or a reference to a special topic.
class TopicBannerModel : public ArchivableRecord {
public:
#define ACTIVITY_FIELDS(F)                                                                                             \
    F(activity_id)                                                                                                     \
    F(activity_name)                                                                                                   \
    F(icon_uri) F(banner_id) F(banner_uri) F(banner_type) F(banner_state) F(banner_note1) F(banner_note2)
    LUMEKO_RECORD_FIELDS(ACTIVITY_FIELDS)
#undef ACTIVITY_FIELDS

    // A banner whose "banner_type" is "4" opens a special topic; any other opens a video.
    bool opensSpecialTopic() const
    {
        return banner_type == QStringLiteral("4");
    }

    // The banners of a "getfind" reply that are shown ("banner_state" exactly "10"), in reply order.
    static QList<TopicBannerModel> shownBanners(const QVariantMap& reply);
};
