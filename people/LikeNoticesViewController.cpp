#include "people/LikeNoticesViewController.h"

#include "people/LikeNoticeCell.h"

LikeNoticesViewController::LikeNoticesViewController()
    : NoticeListScreen({QStringLiteral("收到的赞"), QStringLiteral("pmsgreceivepraisevideo"),
                        QStringLiteral("receiveFaceTable"), QStringLiteral("暂无点赞"),
                        QStringLiteral("CommentTableViewCell"), true,
                        [](const QString& identifier) { return new LikeNoticeCell(identifier); },
                        [](const PushedNoticeModel&) { return qreal(60); }})
{
    setObjectName("LikeNoticesViewController");
}

void LikeNoticesViewController::openNotice(const PushedNoticeModel& notice)
{
    openVideo(notice.msgModel->video_id.text());
}
