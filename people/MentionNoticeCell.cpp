#include "people/MentionNoticeCell.h"

#include "core/session/Session.h"
#include "core/ui/Look.h"
#include "platform/ui/MarkupText.h"

MentionNoticeCell::MentionNoticeCell(const QString& identifier)
    : NoticeCell(identifier,
                 {QStringLiteral("iconImage"), QStringLiteral("dowllLabel"), QStringLiteral("videoImage"), 5})
{
    setObjectName("MentionNoticeCell");
}

void MentionNoticeCell::fill(const PushedNoticeModel& notice)
{
    const PushedNoticeContentModel& p = *notice.msgModel;
    fillSender(p.sender_name.text(), p.sender_portrait_uri.text(), "touxiang80.svg", false,
               relativeTime(p.send_atme_time.text(), 4));
    const QString me = MarkupText::escape(Session::shared().displayProfile().userName.text());
    setStyledText(QStringLiteral("<body><help>@%1</help></body>").arg(me), Look::blue, 12);
}
