#pragma once

// Told which title of the "vu" tab's title bar was tapped (tag 100, 101 or 102), before the bar
// moves its selection.
class QuestionTabTitleBarViewDelegate {
public:
    virtual ~QuestionTabTitleBarViewDelegate() = default;
    virtual void titleTapped(int tag) = 0;
};
