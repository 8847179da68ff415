#pragma once

#include <QString>

// One tab of the user's own Q&A screen: its title, whether it is chosen ("1") and its unread
// count as decimal text.
struct QuestionSegmentModel {
    QString questionTitle;
    QString isSelect;
    QString numberNewType;
};
