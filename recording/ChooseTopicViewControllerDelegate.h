#pragma once

#include "core/model/TopicModel.h"

// What the topic chooser hands back to the publish screen.
class ChooseTopicViewControllerDelegate {
public:
    virtual ~ChooseTopicViewControllerDelegate() = default;
    // "取消专题": the video joins no topic and invites nobody.
    virtual void cancelActivity() = 0;
    // A topic was chosen; `state` is "YES" when a friend is to be invited next, else "NO".
    virtual void topicChosen(const TopicModel& topic, const QString& state) = 0;
};
