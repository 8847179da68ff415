#pragma once

#include <QString>

// What the detail row tells its screen.
class QuestionDetailTableViewCellDelegate {
public:
    virtual ~QuestionDetailTableViewCellDelegate() = default;
    // The asker's or the answerer's avatar or name was tapped.
    virtual void enterHomePageFromDetail(const QString& userId) = 0;
    // The video area was tapped.
    virtual void playVideo() = 0;
};
