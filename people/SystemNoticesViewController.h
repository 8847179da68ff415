#pragma once

#include "people/NoticeListScreen.h"

// "系统消息": the server's messages to the user; rows open nothing.
class SystemNoticesViewController : public NoticeListScreen {
    Q_OBJECT
public:
    SystemNoticesViewController();

protected:
    void openNotice(const PushedNoticeModel& notice) override;
};
