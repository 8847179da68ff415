#pragma once

#include "people/NoticeListScreen.h"

// "受邀专题": invitations to topics; a row opens the topic page.
class InvitationNoticesViewController : public NoticeListScreen {
    Q_OBJECT
public:
    InvitationNoticesViewController();

protected:
    void openNotice(const PushedNoticeModel& notice) override;
};
