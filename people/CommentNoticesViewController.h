#pragma once

#include "people/NoticeListScreen.h"

// "评论": comments on the user's videos and replies to the user's comments; a row opens the
// video with the reply box aimed at that comment.
class CommentNoticesViewController : public NoticeListScreen {
    Q_OBJECT
public:
    CommentNoticesViewController();

    // A row is as high as its comment line, wrapped, and 80 points.
    static qreal rowHeight(const PushedNoticeModel& notice);

protected:
    void openNotice(const PushedNoticeModel& notice) override;
};
