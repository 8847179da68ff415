#pragma once

#include "platform/ui/IndexPath.h"

class QPushButton;

// Told when the answer button or the person button of an ask-me row was tapped.
class AskMeTableViewCellDelegate {
public:
    virtual ~AskMeTableViewCellDelegate() = default;
    virtual void clickAskMeQuestion(const IndexPath& path, QPushButton* button) = 0;
};
