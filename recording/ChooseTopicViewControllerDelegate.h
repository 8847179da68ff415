#pragma once

#include "core/model/TopicModel.h"

// What the topic chooser hands back to the publish screen.
class ChooseTopicViewControllerDelegate {
public:
    virtual ~ChooseTopicViewControllerDelegate() = default;
    // "取消专题": the video joins no topic and invites nobody.
    virtual void cancelActivity() = 0;
    // A topic was chosen; `invitesNext` when a friend is to be invited to it next.
    virtual void topicChosen(const TopicModel& topic, bool invitesNext) = 0;
};
