#pragma once

#include <QString>

// One tab of the user's own Q&A screen: its title, whether it is chosen and its unread count
// as decimal text.
struct QuestionSegmentModel {
    QString questionTitle;
    bool selected = false;
    QString numberNewType;
};
