#pragma once

#include "core/model/UserInfoModel.h"
#include "core/net/CommandFailure.h"

#include <QList>
#include <QObject>

using UserList = QList<UserInfoModelPtr>;

// The people lists: fans, follows, user search, suggested people and the friends to pick from,
// 20 a page; each reply gives one user record per entry of "page_result".
class PeopleCommands {
public:
    using Done = std::function<void(const UserList&)>;

    // "userfans" of the signed-in user gained after `fansTime` (milliseconds; left out when empty).
    static void newFans(const QString& fansTime, int pageIndex, QObject* context, Done done, FailureHandler failed);
    // "userfans" of `userId` (the signed-in user when empty).
    static void fans(const QString& userId, int pageIndex, QObject* context, Done done, FailureHandler failed);
    // "userattention": whom `userId` follows (the signed-in user when empty).
    static void follows(const QString& userId, int pageIndex, QObject* context, Done done, FailureHandler failed);
    // "searchuser" for the typed text.
    static void searchUsers(const QString& text, int pageIndex, QObject* context, Done done, FailureHandler failed);
    // "hopeattention": stars when `stars`, otherwise people the user may like.
    static void suggestedPeople(bool stars, int pageIndex, QObject* context, Done done, FailureHandler failed);
    // "searchfriend": the signed-in user's friends whose names hold the text.
    static void searchFriends(const QString& text, int pageIndex, QObject* context, Done done, FailureHandler failed);

    static UserList parseUsers(const QVariantMap& reply);
};
