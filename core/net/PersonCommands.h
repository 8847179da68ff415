#pragma once

#include "core/model/QuestionListModel.h"
#include "core/model/UserInfoModel.h"
#include "core/model/VideoListModel.h"
#include "core/net/CommandFailure.h"

#include <QObject>

using PersonVideos = QList<std::shared_ptr<VideoListModel>>;

// One person's home page: the record, the videos and the answered questions of `userId`, or of
// the signed-in user when the id is empty (the envelope then names nobody).
class PersonCommands {
public:
    // "getuserinfo" for `userId`; without "info" for the signed-in user.
    static void userInfo(const QString& userId, QObject* context, std::function<void(const UserInfoModel&)> done,
                         FailureHandler failed);
    // "userachievement", page `pageIndex`: the videos with their topic invitations.
    static void videos(const QString& userId, int pageIndex, QObject* context,
                       std::function<void(const PersonVideos&)> done, FailureHandler failed);
    // "useranswer", page `pageIndex`. The token goes only when somebody is signed in.
    static void answers(const QString& userId, int pageIndex, QObject* context,
                        std::function<void(const QuestionItems&)> done, FailureHandler failed);

    static PersonVideos parseVideos(const QVariantMap& reply);
    static QuestionItems parseAnswers(const QVariantMap& reply);
};
