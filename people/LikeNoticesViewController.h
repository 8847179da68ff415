#pragma once

#include "people/NoticeListScreen.h"

// "收到的赞": likes of the user's videos; a row opens the video.
class LikeNoticesViewController : public NoticeListScreen {
    Q_OBJECT
public:
    LikeNoticesViewController();

protected:
    void openNotice(const PushedNoticeModel& notice) override;
};
