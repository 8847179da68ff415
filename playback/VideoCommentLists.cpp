#include "playback/VideoCommentLists.h"

#include "core/model/RecordValue.h"
#include "core/net/CommentCommands.h"
#include "core/session/Session.h"
#include "core/ui/RowHeights.h"
#include "platform/ui/DeviceProfile.h"
#include "playback/VideoDetailTableViewCell.h"

VideoCommentLists::VideoCommentLists(std::function<QString()> videoId, QObject* parent)
    : QObject(parent), videoId_(std::move(videoId)), all_(makeList(AllComments)), stars_(makeList(StarComments))
{
}

VideoCommentLists::Comments* VideoCommentLists::makeList(Type type)
{
    auto* list = new Comments(this, [this, type](int, const Comments::Reply& reply) { load(type, reply); });
    // Only the list shown is ever awaited (showType() drops the other's answer), so what a list
    // tells is what the screen shows.
    connect(list, &PagedListBase::requestEnded, this, &VideoCommentLists::requestEnded);
    connect(list, &PagedListBase::pageTaken, this, &VideoCommentLists::pageTaken);
    connect(list, &PagedListBase::noMorePages, this, &VideoCommentLists::noMorePages);
    connect(list, &PagedListBase::pageFailed, this, [this](int, const CommandFailure& failure) {
        CommandFailure::showRefusal(failure);
        Q_EMIT pageFailed();
    });
    return list;
}

const QList<CommentInfoModel>& VideoCommentLists::currentComments() const
{
    return shown()->rows();
}

QString VideoCommentLists::commentHeaderText() const
{
    const QString kind = commentType_ == StarComments ? QStringLiteral("大咖评论") : QStringLiteral("总评论");
    const QString count = commentNum_.isEmpty() ? QStringLiteral("0") : commentNum_;
    return QStringLiteral("%1 %2").arg(kind, VideoDetailTableViewCell::countText(count));
}

qreal VideoCommentLists::textHeight(const CommentInfoModel& comment)
{
    return RowHeights::textHeight(comment.shownText(), 14, DeviceProfile::screenSize().width() - 75);
}

void VideoCommentLists::reloadFirstPage()
{
    shown()->reloadFirstPage();
}

void VideoCommentLists::loadNextPage()
{
    shown()->loadNextPage();
}

void VideoCommentLists::showType(Type type)
{
    // An answer still awaited for the list left would land after the switch, so it is dropped.
    shown()->dropAwaited();
    commentType_ = type;
    shown()->reloadFirstPage();
}

void VideoCommentLists::load(Type type, const Comments::Reply& reply)
{
    const auto list = type == StarComments ? CommentCommands::List::Stars : CommentCommands::List::All;
    CommentCommands::videoComments(
        videoId_(), list, reply.pageIndex(), reply.context(),
        [this, type, reply](const CommentPage& page) {
            Comments::Rows rows;
            for (CommentInfoModel comment : page.comments) {
                comment.cellHeight = textHeight(comment);
                rows.append(comment);
            }
            // The counts come with a page the list takes: not with an answer it dropped, nor with
            // the empty page past the end.
            const bool counted = reply.awaited() && (!rows.isEmpty() || reply.pageIndex() == 0);
            if (counted) {
                totalCommentNumber_ = page.commentCount;
                commentNum_ = type == StarComments ? page.vipCommentCount : page.commentCount;
                if (!totalCommentNumber_.isEmpty())
                    Q_EMIT commentCountLearned(totalCommentNumber_);
            }
            reply.take(rows);
        },
        reply.failed());
}

bool VideoCommentLists::canDelete(int row) const
{
    const QList<CommentInfoModel>& list = currentComments();
    return row >= 0 && row < list.size() && Session::isSignedIn()
        && list[row].comment_user_id.text() == Session::shared().sessionModel().user_id.text();
}

void VideoCommentLists::deleteComment(int row)
{
    if (!canDelete(row))
        return;
    const Type type = Type(commentType_);
    const CommentInfoModel comment = shown()->rows().takeAt(row);
    CommentCommands::deleteComment(
        comment.comment_id.text(), this, [this]() { commentDeleted(); },
        [this, type, row, comment](const CommandFailure& failure) {
            CommandFailure::showRefusal(failure);
            restore(type, row, comment);
        });
}

void VideoCommentLists::commentDeleted()
{
    if (totalCommentNumber_.isEmpty())
        return;
    totalCommentNumber_ = QString::number(qMax(0LL, RecordValue(totalCommentNumber_).integerValue() - 1));
    Q_EMIT commentCountLearned(totalCommentNumber_);
}

void VideoCommentLists::restore(Type type, int row, const CommentInfoModel& comment)
{
    // The server kept the comment, so the list shows it again where it was, unless a page
    // taken since brought it back already.
    QList<CommentInfoModel>& list = listOf(type)->rows();
    for (const CommentInfoModel& kept : std::as_const(list))
        if (kept.comment_id.text() == comment.comment_id.text())
            return;
    list.insert(qMin<qsizetype>(row, list.size()), comment);
    if (type == commentType_)
        Q_EMIT rowsRestored();
}
