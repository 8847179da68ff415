#include "people/InvitationNoticeCell.h"

#include "core/ui/Look.h"
#include "platform/ui/MarkupText.h"

InvitationNoticeCell::InvitationNoticeCell(const QString& identifier)
    : NoticeCell(identifier, {QStringLiteral("iconImage"), QStringLiteral("welcomeLabel"), QString(), 0})
{
    setObjectName("InvitationNoticeCell");
}

void InvitationNoticeCell::fill(const PushedNoticeModel& notice)
{
    const PushedNoticeContentModel& p = *notice.msgModel;
    fillSender(p.sender_name.text(), p.sender_portrait_uri.text(), "avatar_default", isStar(p.sender_type),
               relativeTime(p.send_invitation_time.text(), 4));
    const QString topic = MarkupText::escape(p.activity_name.text());
    setStyledText(QStringLiteral("邀你参加 <body><help>“%1”</help></body>  专题").arg(topic), Look::blue, 12);
}
