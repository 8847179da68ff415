#pragma once

#include "platform/ui/IndexPath.h"

#include <QString>

// What an answered-question row of the following feed tells the feed.
class FollowingQuestionCellDelegate {
public:
    virtual ~FollowingQuestionCellDelegate() = default;
    // The answerer's avatar or name; the id may be empty, the feed decides.
    virtual void openPersonHomePage(const QString& userId) = 0;
    // The answer's cover, with the path of the row's last fill.
    virtual void openQuestion(const IndexPath& path) = 0;
};
