#pragma once

#include "core/model/ArchivableRecord.h"

#include <QList>

// One channel of the home tab: its title on the strip and the editor card, the page kind it
// opens ("toolbar_command") and the kind tag a channel page loads by. The list of them is
// stored on the phone as "homePageClassification"; each element is one archived record.
class ChannelModel : public ArchivableRecord {
public:
#define CHANNEL_FIELDS(F) F(kind_tag) F(position_index) F(icon_state) F(toolbar_title) F(icon_uri) F(toolbar_command)
    LUMEKO_RECORD_FIELDS(CHANNEL_FIELDS)
#undef CHANNEL_FIELDS

    // Not archived: the home tab has a page for this channel already.
    bool hasAlreadyLive = false;

    static const QString recommendCommand;
    static const QString hotCommand;
    static const QString followingCommand;

    // The recommendation and hot channels keep their places in the editor.
    bool isFixed() const;
    bool isFollowing() const
    {
        return toolbar_command == followingCommand;
    }

    // A channel record of "toolbar_result" per map, in order; anything but a map is skipped.
    static QList<ChannelModel> listFrom(const QVariantList& maps);
};
