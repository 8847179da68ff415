#pragma once

#include <QString>

// What a comment row asks of its screen.
class VideoCommentTableViewCellDelegate {
public:
    virtual ~VideoCommentTableViewCellDelegate() = default;
    // The commenter's avatar was tapped: open that user's page.
    virtual void enterPerson(const QString& userId) = 0;
};
