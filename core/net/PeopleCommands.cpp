/*
 * Fetches the lists of people: fans, followed users, suggestions and search results. Each method
 * picks a command and builds its "info" with pageWith or searchPage, then passes both to sendList.
 * All the replies hold their users in "page_result" and are read by parseUsers, so a new list
 * needs only its command and arguments.
 */
#include "core/net/PeopleCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "core/net/ReplyRecords.h"

namespace {
void sendList(const QString& command, QVariantMap info, QObject* context, PeopleCommands::Done done,
              FailureHandler failed)
{
    CommandCall::sendNeeding<UserList>(Envelope::make(command, info), QStringLiteral("page_result"),
                                       PeopleCommands::parseUsers, context, std::move(done), std::move(failed));
}

// A page request with one optional filter. An empty value drops the key, so the server sees no
// filter instead of an empty one.
QVariantMap pageWith(int pageIndex, const QString& key, const QString& value)
{
    QVariantMap info = Envelope::pageInfo(pageIndex);
    if (!value.isEmpty())
        info.insert(key, value);
    return info;
}

// Unlike pageWith, this sends the keyword even when it is empty. The text goes as Base64, so "abc"
// becomes "YWJj".
QVariantMap searchPage(int pageIndex, const QString& text)
{
    QVariantMap info = Envelope::pageInfo(pageIndex);
    info.insert("search_keyword", Envelope::userText(text));
    return info;
}
}

void PeopleCommands::newFans(const QString& fansTime, int pageIndex, QObject* context, Done done, FailureHandler failed)
{
    // The same command as fans(), but narrowed by "fans_time" where fans() names a user.
    sendList("userfans", pageWith(pageIndex, "fans_time", fansTime), context, std::move(done), std::move(failed));
}

void PeopleCommands::fans(const QString& userId, int pageIndex, QObject* context, Done done, FailureHandler failed)
{
    // With an empty `userId` no user is named, and the request says whose fans are meant only
    // through the session token.
    sendList("userfans", pageWith(pageIndex, "user_id", userId), context, std::move(done), std::move(failed));
}

void PeopleCommands::follows(const QString& userId, int pageIndex, QObject* context, Done done, FailureHandler failed)
{
    sendList("userattention", pageWith(pageIndex, "user_id", userId), context, std::move(done), std::move(failed));
}

void PeopleCommands::searchUsers(const QString& text, int pageIndex, QObject* context, Done done, FailureHandler failed)
{
    sendList("searchuser", searchPage(pageIndex, text), context, std::move(done), std::move(failed));
}

void PeopleCommands::suggestedPeople(bool stars, int pageIndex, QObject* context, Done done, FailureHandler failed)
{
    // The type is never empty, so pageWith always includes it: "2000" asks for stars, "4000" for
    // the other suggestions.
    sendList("hopeattention", pageWith(pageIndex, "hope_type", stars ? "2000" : "4000"), context, std::move(done),
             std::move(failed));
}

void PeopleCommands::searchFriends(const QString& text, int pageIndex, QObject* context, Done done,
                                   FailureHandler failed)
{
    sendList("searchfriend", searchPage(pageIndex, text), context, std::move(done), std::move(failed));
}

UserList PeopleCommands::parseUsers(const QVariantMap& reply)
{
    // Public because sendList, a free function outside the class, passes it on as the reader.
    return ReplyRecords::shared<UserInfoModel>(reply, "page_result");
}
