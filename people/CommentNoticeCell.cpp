/*
 * Fills a notice row with the sender, the cover of the video and one styled line whose prefix
 * depends on the kind of comment. The notice must carry a msgModel, since fill dereferences it
 * unchecked.
 */
#include "people/CommentNoticeCell.h"

#include "core/ui/Look.h"
#include "platform/ui/MarkupText.h"

namespace {
QString commentLine(const PushedNoticeContentModel& p)
{
    // Escaped because the comment goes inside markup, where a typed "<" would otherwise be read as
    // a tag.
    const QString text = QStringLiteral("<body><help>%1</help></body>").arg(MarkupText::escape(p.comment_text.text()));
    if (p.commented_type.text() == QLatin1String("2"))
        return QStringLiteral("评论了你的视频: ") + text;
    // Type "1" leaves the line empty; a type that is neither "2" nor "1", an empty one included,
    // reads as a reply.
    if (p.commented_type.text() == QLatin1String("1"))
        return {};
    return QStringLiteral("回复了你的评论: ") + text;
}
}

CommentNoticeCell::CommentNoticeCell(const QString& identifier)
    : NoticeCell(identifier, {.measuredTextMargin = textMargin})
{
    setObjectName("CommentNoticeCell");
    // The line is measured in this size, its prefix too.
    textLabel()->setFont(Look::systemFont(14));
}

void CommentNoticeCell::fill(const PushedNoticeModel& notice)
{
    const PushedNoticeContentModel& p = *notice.msgModel;
    fillSender(p.comment_user_name.text(), p.comment_user_portrait_uri.text(), "touxiang80.svg",
               isStar(p.comment_user_type), relativeTime(p.comment_time.text(), 2));
    setCover(p.root_cover_uri.text());
    setStyledText(commentLine(p), Look::darkGrey, 14);
}
