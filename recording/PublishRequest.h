#pragma once

#include "platform/ui/IndexPath.h"

#include <QString>
#include <optional>

// What the clip preview hands on to the publish screen, unchanged from its opener.
struct PublishRequest {
    // The clip's address ("file://" and an absolute path).
    QString videoUrl;
    // The drafts-box row of a reopened draft.
    std::optional<IndexPath> indexPath;
    bool isDraft = false;
    QString activityId;
    // Recording started from a topic page or for a question.
    bool comeFromActivityDetail = false;
};
