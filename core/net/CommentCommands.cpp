/*
 * Sends the comment requests of a video and reads a page of its comments. Each request builds its
 * "info" map and takes Envelope::make's default token; only the page has a parser, and sending and
 * deleting report just that the server accepted.
 */
#include "core/net/CommentCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "core/net/ReplyRecords.h"

namespace {
QVariantMap draftInfo(const CommentDraft& draft)
{
    // The commented fields name what is answered and the root fields the video it belongs to, so a
    // reply to a comment goes with commented_type "3" and root_type still "2".
    QVariantMap info{{"commented_id", draft.commentedId},
                     {"commented_type", draft.commentedType},
                     {"commented_user", draft.commentedUser},
                     {"root_id", draft.videoId},
                     {"root_type", "2"},
                     {"root_user", draft.videoOwner},
                     {"root_uri", draft.videoUri},
                     {"root_cover_uri", draft.coverUri},
                     {"comment_text", Envelope::userText(draft.text)}};
    if (!draft.notifyUsers.isEmpty())
        info.insert("notify_user", draft.notifyUsers);
    return info;
}
}

void CommentCommands::videoComments(const QString& videoId, List list, int pageIndex, QObject* context,
                                    std::function<void(const CommentPage&)> done, FailureHandler failed)
{
    QVariantMap info = Envelope::pageInfo(pageIndex);
    info.insert("root_type", "2");
    info.insert("user_level", "0");
    if (!videoId.isEmpty())
        info.insert("root_id", videoId);
    const char* command = list == List::Stars ? "getvipcommentinfo" : "getusercommentinfo";
    // An accepted reply without "page_result" goes to `failed`, so it cannot pass for a video with
    // no comments.
    CommandCall::sendNeeding<CommentPage>(Envelope::make(command, info), QStringLiteral("page_result"),
                                          parseCommentPage, context, std::move(done), std::move(failed));
}

void CommentCommands::sendComment(const CommentDraft& draft, QObject* context, std::function<void()> done,
                                  FailureHandler failed)
{
    CommandCall::send(Envelope::make("docomment", draftInfo(draft)), context, std::move(done), std::move(failed));
}

void CommentCommands::deleteComment(const QString& commentId, QObject* context, std::function<void()> done,
                                    FailureHandler failed)
{
    CommandCall::send(Envelope::make("deletecomment", {{"comment_id", commentId}}), context, std::move(done),
                      std::move(failed));
}

CommentPage CommentCommands::parseCommentPage(const QVariantMap& reply)
{
    const QVariantMap data = ServerReply::data(reply);
    // Only "page_result" was required before this runs; the counts sit beside it in "data" and
    // their absence does not fail the page.
    return {ReplyRecords::list<CommentInfoModel>(reply, "page_result"), ServerReply::text(data.value("comment_count")),
            ServerReply::text(data.value("vip_comment_count"))};
}
