#pragma once

#include "platform/ui/IndexPath.h"

// Told when the person button of a my-question or watched-answer row was tapped.
class MyQuestionTableViewCellDelegate {
public:
    virtual ~MyQuestionTableViewCellDelegate() = default;
    virtual void clickMyQuestion(const IndexPath& path) = 0;
};
