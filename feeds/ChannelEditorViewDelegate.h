#pragma once

#include "core/model/ChannelModel.h"

// What the channel editor hands the home tab when it closes or a card is tapped.
class ChannelEditorViewDelegate {
public:
    virtual ~ChannelEditorViewDelegate() = default;
    // The channels in the editor's order; the tapped card's title and kind tag (both "" after a
    // close); `fetched` when the editor fetched the list because of the red dot.
    virtual void channelEditorClosed(const QList<ChannelModel>& channels, const QString& title, const QString& kindTag,
                                     bool fetched) = 0;
};
