#pragma once

#include "qa/QuestionSegmentModel.h"

// Told which tab of the Q&A screen's tab bar the user chose.
class QuestionSegmentViewDelegate {
public:
    virtual ~QuestionSegmentViewDelegate() = default;
    virtual void selectQuestionSegment(const QuestionSegmentModel& item, int index) = 0;
};
