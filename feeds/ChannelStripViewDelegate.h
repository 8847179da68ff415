#pragma once

#include "core/model/ChannelModel.h"

// What the channel strip tells the home tab.
class ChannelStripViewDelegate {
public:
    virtual ~ChannelStripViewDelegate() = default;
    // The editor button was tapped.
    virtual void editorButtonTapped() = 0;
    // The channel button at `position` was tapped (its selection has moved already, except for
    // the following channel without a session).
    virtual void channelButtonTapped(int position) = 0;
    // The strip shows a new list of channels.
    virtual void channelListApplied(const QList<ChannelModel>& channels) = 0;
};
