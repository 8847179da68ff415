#pragma once

#include "platform/ui/IndexPath.h"

#include <QString>

// What a question row tells the list that hosts it.
class QuestionTableViewCellDelegate {
public:
    virtual ~QuestionTableViewCellDelegate() = default;
    // The avatar or the name was tapped; the id may be empty, the host decides.
    virtual void enterHomePage(const QString& userId) = 0;
    // The cover was tapped; the index path is the one of the row's last fill.
    virtual void payOrOpenQuestion(const IndexPath& path) = 0;
};
