#include "people/MentionNoticesViewController.h"

#include "people/MentionNoticeCell.h"

MentionNoticesViewController::MentionNoticesViewController()
    : NoticeListScreen({QStringLiteral("@我的"), QStringLiteral("pmsgreceiveatme"), QStringLiteral("atMyineTable"),
                        QStringLiteral("暂无@我"), QStringLiteral("comme"), true,
                        [](const QString& identifier) { return new MentionNoticeCell(identifier); },
                        [](const PushedNoticeModel&) { return qreal(70); }})
{
    setObjectName("MentionNoticesViewController");
}

void MentionNoticesViewController::openNotice(const PushedNoticeModel& notice)
{
    openVideo(notice.msgModel->video_id.text());
}
