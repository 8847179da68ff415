/*
 * Fetches a video's comments page by page into one of two lists, and removes the viewer's own
 * comments at once, undoing that if the server call fails. Reloading, paging and switching set the
 * index or type first, then go through requestPage, whose reply reaches takePage or steps the
 * index back. A reply is stored by the type and index held when it arrives, so a change to either
 * must be followed by a new request, which makes older replies stale. Delete replies are not
 * numbered; they carry their own type, row and comment.
 */
#include "playback/VideoCommentLists.h"

#include "core/model/RecordValue.h"
#include "core/net/CommentCommands.h"
#include "core/session/Session.h"
#include "core/ui/RowHeights.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/DeviceProfile.h"
#include "playback/VideoDetailTableViewCell.h"

VideoCommentLists::VideoCommentLists(std::function<QString()> videoId, QObject* parent)
    : QObject(parent), videoId_(std::move(videoId))
{
}

const QList<CommentInfoModel>& VideoCommentLists::currentComments() const
{
    return commentType_ == StarComments ? starComments_ : dataArray_;
}

QList<CommentInfoModel>& VideoCommentLists::current()
{
    return commentType_ == StarComments ? starComments_ : dataArray_;
}

QString VideoCommentLists::commentHeaderText() const
{
    const QString kind = commentType_ == StarComments ? QStringLiteral("大咖评论") : QStringLiteral("总评论");
    const QString count = commentNum_.isEmpty() ? QStringLiteral("0") : commentNum_;
    return QStringLiteral("%1 %2").arg(kind, VideoDetailTableViewCell::countText(count));
}

qreal VideoCommentLists::textHeight(const CommentInfoModel& comment)
{
    // Width and font size 14 match the comment label of the row, so the stored height fits what is
    // drawn: a 375-point screen gives 300.
    return RowHeights::textHeight(comment.shownText(), 14, DeviceProfile::screenSize().width() - 75);
}

void VideoCommentLists::reloadFirstPage()
{
    pageIndex_ = 0;
    // Until page 0 arrives, loadNextPage starts over at page 0 too. The old rows stay in the list
    // meanwhile, and a failure leaves them there.
    firstPageTaken_ = false;
    requestPage();
}

void VideoCommentLists::loadNextPage()
{
    // Without a first page there is no next one: the first is asked again.
    if (!firstPageTaken_)
        return reloadFirstPage();
    ++pageIndex_;
    requestPage();
}

void VideoCommentLists::showType(Type type)
{
    commentType_ = type;
    reloadFirstPage();
}

void VideoCommentLists::requestPage()
{
    const Type type = Type(commentType_);
    const quint64 request = ++lastRequest_;
    const auto list = type == StarComments ? CommentCommands::List::Stars : CommentCommands::List::All;
    CommentCommands::videoComments(
        videoId_(), list, pageIndex_, this,
        [this, request](const CommentPage& page) {
            // With requests 4 and 5 both out, the reply to 4 finds lastRequest_ at 5 and is
            // dropped before any signal, leaving requestEnded to the reply to 5.
            if (request != lastRequest_)
                return;
            Q_EMIT requestEnded();
            takePage(page);
        },
        [this, request](const CommandFailure& failure) {
            if (request != lastRequest_)
                return;
            Q_EMIT requestEnded();
            if (failure.refused())
                SharedHelpers::showMessage(failure.text);
            // A page that did not come is asked again next time, not skipped.
            if (pageIndex_ > 0)
                --pageIndex_;
            Q_EMIT pageFailed();
        });
}

// Only the answer to the latest request is taken: one for a type no longer shown, or for a
// page asked again since, would put its rows into the wrong list.
void VideoCommentLists::takePage(const CommentPage& page)
{
    // An empty page 0 passes this test and clears the list below, while an empty page 3 puts the
    // index back to 2 and keeps rows and counts.
    if (page.comments.isEmpty() && pageIndex_ > 0) {
        --pageIndex_;
        Q_EMIT noMorePages();
        return;
    }
    QList<CommentInfoModel>& list = current();
    if (pageIndex_ == 0) {
        list.clear();
        firstPageTaken_ = true;
    }
    for (CommentInfoModel comment : page.comments) {
        comment.cellHeight = textHeight(comment);
        list.append(comment);
    }
    totalCommentNumber_ = page.commentCount;
    commentNum_ = commentType_ == StarComments ? page.vipCommentCount : page.commentCount;
    if (!totalCommentNumber_.isEmpty())
        Q_EMIT commentCountLearned(totalCommentNumber_);
    Q_EMIT pageTaken();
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
    // The removed comment is kept for putting back, together with its type and row, because the
    // viewer may switch lists before the reply.
    const CommentInfoModel comment = current().takeAt(row);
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
    // A count of "12" becomes "11"; the floor keeps "0" from turning into -1.
    totalCommentNumber_ = QString::number(qMax(0LL, RecordValue(totalCommentNumber_).integerValue() - 1));
    Q_EMIT commentCountLearned(totalCommentNumber_);
}

void VideoCommentLists::restore(Type type, int row, const CommentInfoModel& comment)
{
    // The server kept the comment, so the list shows it again where it was, unless a page
    // taken since brought it back already.
    QList<CommentInfoModel>& list = type == StarComments ? starComments_ : dataArray_;
    for (const CommentInfoModel& kept : std::as_const(list))
        if (kept.comment_id.text() == comment.comment_id.text())
            return;
    // The list may be shorter by now: row 7 with five rows left goes in at index 5, the end.
    list.insert(qMin<qsizetype>(row, list.size()), comment);
    if (type == commentType_)
        Q_EMIT rowsRestored();
}
