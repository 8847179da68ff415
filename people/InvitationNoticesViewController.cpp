#include "people/InvitationNoticesViewController.h"
#include "platform/ui/NavigationController.h"

#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "people/InvitationNoticeCell.h"

InvitationNoticesViewController::InvitationNoticesViewController()
    : NoticeListScreen({QStringLiteral("受邀专题"), QStringLiteral("pmsgreceiveinvitation"),
                        QStringLiteral("InvatedTable"), QStringLiteral("暂无邀请"), QStringLiteral("invated"), true,
                        [](const QString& identifier) { return new InvitationNoticeCell(identifier); },
                        [](const PushedNoticeModel&) { return qreal(60); }})
{
    setObjectName("InvitationNoticesViewController");
}

void InvitationNoticesViewController::openNotice(const PushedNoticeModel& notice)
{
    const PushedNoticeContentModel& p = *notice.msgModel;
    navigationController()->pushViewController(Router::open(ShellRoutes::topicPage, p.activity_id.text(),
                                                            p.activity_name.text()),
                                               true);
}
