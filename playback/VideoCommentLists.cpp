#include "playback/VideoCommentLists.h"

#include "helpers/SharedHelpers.h"
#include "core/net/RequestService.h"
#include "core/net/ServerReply.h"
#include "core/session/Session.h"
#include "playback/PlaybackCommand.h"
#include "playback/VideoDetailTableViewCell.h"

VideoCommentLists::VideoCommentLists(std::function<QString()> videoId, QObject* parent)
    : QObject(parent), videoId_(std::move(videoId))
{
}

const QList<CommentInfoModel>& VideoCommentLists::currentComments() const
{
    return commentType_ == StarComments ? VipArray_ : dataArray_;
}

QList<CommentInfoModel>& VideoCommentLists::current()
{
    return commentType_ == StarComments ? VipArray_ : dataArray_;
}

QString VideoCommentLists::commentHeaderText() const
{
    const QString kind = commentType_ == StarComments ? QStringLiteral("大咖评论") : QStringLiteral("总评论");
    const QString count = commentNum_.isEmpty() ? QStringLiteral("0") : commentNum_;
    return QStringLiteral("%1 %2").arg(kind, VideoDetailTableViewCell::countText(count));
}

void VideoCommentLists::reloadFirstPage()
{
    page_index_ = 0;
    requestPage();
}

void VideoCommentLists::loadNextPage()
{
    ++page_index_;
    requestPage();
}

void VideoCommentLists::showType(Type type)
{
    commentType_ = type;
    reloadFirstPage();
}

void VideoCommentLists::requestPage()
{
    QVariantMap info{{"root_type", "2"}, {"user_level", "0"}, {"page_size", QString::number(pageSize)},
                     {"page_index", QString::number(page_index_)}};
    if (const QString id = videoId_(); !id.isEmpty())
        info.insert("root_id", id);
    RequestService::instance().send(
        PlaybackCommand::envelope(commentType_ == StarComments ? "getvipcommentinfo" : "getusercommentinfo", info),
        [this](const QVariantMap& reply) {
            Q_EMIT requestEnded();
            takeReply(reply);
        },
        [this](const QString&) {
            Q_EMIT requestEnded();
            Q_EMIT pageFailed();
        },
        this);
}

// Every page reply comes in here, whichever type or page it answers: a check that drops the
// reply to a request overtaken by a later one belongs at the top.
void VideoCommentLists::takeReply(const QVariantMap& reply)
{
    if (!ServerReply::isSuccess(reply)) {
        SharedHelpers::showMessage(ServerReply::errtext(reply));
        Q_EMIT pageFailed();
        return;
    }
    const QVariantMap data = ServerReply::data(reply);
    if (data.value("page_result").toList().isEmpty() && page_index_ > 0) {
        --page_index_;
        Q_EMIT noMorePages();
        return;
    }
    appendPage(data);
    Q_EMIT pageTaken();
}

void VideoCommentLists::appendPage(const QVariantMap& data)
{
    QList<CommentInfoModel>& list = current();
    if (page_index_ == 0)
        list.clear();
    for (const QVariant& row : data.value("page_result").toList()) {
        CommentInfoModel comment;
        comment.setValuesForKeysWithDictionary(row.toMap());
        comment.measureCellHeight();
        list.append(comment);
    }
    totalCommentNumber_ = ServerReply::text(data.value("comment_count"));
    commentNum_ = ServerReply::text(data.value(commentType_ == StarComments ? "vip_comment_count" : "comment_count"));
}

bool VideoCommentLists::canDelete(int row) const
{
    const QList<CommentInfoModel>& list = currentComments();
    return row >= 0 && row < list.size() && Session::isSignedIn() &&
           list[row].comment_user_id.text() == Session::instance().sessionModel().user_id.text();
}

void VideoCommentLists::deleteComment(int row)
{
    if (!canDelete(row))
        return;
    deleteRequest(current().takeAt(row).comment_id.text());
}

void VideoCommentLists::deleteRequest(const QString& commentId)
{
    RequestService::instance().send(
        PlaybackCommand::envelope("deletecomment", {{"comment_id", commentId}}),
        [](const QVariantMap& reply) {
            if (!ServerReply::isSuccess(reply))
                SharedHelpers::showMessage(ServerReply::errtext(reply));
        },
        [](const QString&) {}, this);
}
