#pragma once

#include <QString>

// What a comment row asks of its screen.
class VedioCommentTableViewCelldelegate {
public:
    virtual ~VedioCommentTableViewCelldelegate() = default;
    // The commenter's avatar was tapped: open that user's page.
    virtual void enterPerson(const QString& userId) = 0;
};
