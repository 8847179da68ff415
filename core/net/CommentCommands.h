#pragma once

#include "core/model/CommentInfoModel.h"
#include "core/net/CommandFailure.h"

#include <QObject>
#include <QStringList>

// One page of a video's comments, with the counts the list's header shows.
struct CommentPage {
    QList<CommentInfoModel> comments;
    QString commentCount;
    QString vipCommentCount;
};

// A comment to send: on the video, or a reply to one of its comments ("3" rather than "2" as
// the commented type). The text goes as typed; `notifyUsers` are the ids of mentioned friends.
struct CommentDraft {
    QString commentedId;
    QString commentedType;
    QString commentedUser;
    QString videoId;
    QString videoOwner;
    QString videoUri;
    QString coverUri;
    QString text;
    QStringList notifyUsers;
};

// The comments of a video: the two lists, sending one and deleting one's own.
class CommentCommands {
public:
    enum class List { All, Stars };

    // "getusercommentinfo" (all) or "getvipcommentinfo" (those of stars), page `pageIndex`.
    static void videoComments(const QString& videoId, List list, int pageIndex, QObject* context,
                              std::function<void(const CommentPage&)> done, FailureHandler failed);
    // "docomment".
    static void sendComment(const CommentDraft& draft, QObject* context, std::function<void()> done,
                            FailureHandler failed);
    // "deletecomment".
    static void deleteComment(const QString& commentId, QObject* context, std::function<void()> done,
                              FailureHandler failed);

    static CommentPage parseCommentPage(const QVariantMap& reply);
};
