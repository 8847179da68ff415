#pragma once

#include "platform/ui/IndexPath.h"

#include <QString>

// The opener of a question detail: told when the user's order to watch the answer was
// accepted, with the opener's row and the question's id.
class QuestionDetailViewControllerDelegate {
public:
    virtual ~QuestionDetailViewControllerDelegate() = default;
    virtual void paySuccess(const IndexPath& path, const QString& questionId) = 0;
};
