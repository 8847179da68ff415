/*
 * Sets up the shared notice list for comments by handing its texts, cell factory and height
 * function to the base constructor. Both functions work without an instance, so they can be passed
 * before this object is complete. Choosing a row builds a detail screen from the ids in the
 * notice.
 */
#include "people/CommentNoticesViewController.h"
#include "platform/ui/NavigationController.h"

#include "core/model/CommentInfoModel.h"
#include "core/model/VideoListModel.h"
#include "core/ui/RowHeights.h"
#include "people/CommentNoticeCell.h"
#include "platform/ui/DeviceProfile.h"
#include "playback/VideoDetailViewController.h"

CommentNoticesViewController::CommentNoticesViewController()
    : NoticeListScreen({QStringLiteral("评论"), QStringLiteral("pmsgreceivecomment"), QStringLiteral("commentTable"),
                        QStringLiteral("暂无评论"), QStringLiteral("CommentNoticeCell"), true,
                        [](const QString& identifier) { return new CommentNoticeCell(identifier); },
                        &CommentNoticesViewController::rowHeight})
{
    setObjectName("CommentNoticesViewController");
}

qreal CommentNoticesViewController::rowHeight(const PushedNoticeModel& notice)
{
    const QString line = QStringLiteral("回复了你的评论: ") + notice.msgModel->comment_text.text();
    // Measured with the cell's font size and margin, so a change there belongs here too. A screen
    // 375 wide wraps the line at 245.
    return RowHeights::textHeight(line, 14, DeviceProfile::screenSize().width() - CommentNoticeCell::textMargin) + 80;
}

void CommentNoticesViewController::openNotice(const PushedNoticeModel& notice)
{
    const PushedNoticeContentModel& p = *notice.msgModel;
    auto item = std::make_shared<VideoListModel>();
    // Only the id is filled in, so the rest of this record stays at its defaults.
    item->video_id = p.root_id.text();
    auto* detail = new VideoDetailViewController(item);
    detail->setIsCommentOnVideo(QStringLiteral("person"));
    // A reference to the detail screen's own model, filled before the push so that the screen
    // appears with its comment known.
    CommentInfoModel& comment = detail->commentModel();
    comment.comment_user_name = p.comment_user_name.text();
    comment.comment_user_id = p.comment_user_id.text();
    comment.comment_id = p.comment_id.text();
    navigationController()->pushViewController(detail, true);
}
