#pragma once

#include "people/NoticeListScreen.h"

// "@我的": the videos whose descriptions mention the user; a row opens the video.
class MentionNoticesViewController : public NoticeListScreen {
    Q_OBJECT
public:
    MentionNoticesViewController();

protected:
    void openNotice(const PushedNoticeModel& notice) override;
};
