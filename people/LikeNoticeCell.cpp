#include "people/LikeNoticeCell.h"
LikeNoticeCell::LikeNoticeCell(const QString& identifier) : NoticeCell(identifier, {})
{
    setObjectName("LikeNoticeCell");
}

void LikeNoticeCell::fill(const PushedNoticeModel& notice)
{
    const PushedNoticeContentModel& p = *notice.msgModel;
    fillSender(p.sender_name.text(), p.sender_portrait_uri.text(), "touxiang80.svg", isStar(p.sender_type),
               relativeTime(p.praise_time.text(), 4));
    setCover(p.video_cover_uri.text());
    textLabel()->setText(QStringLiteral("赞了你的视频"));
}
