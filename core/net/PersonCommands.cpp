/*
 * Builds the three requests behind a person's home page and hands each to CommandCall together
 * with the parser for its reply. The two paged lists share pageOf for their "info" and name
 * "page_result" as the key their reply needs, while the user record is read by UserCommands. The
 * parsers work on the reply alone, and nothing is kept between calls.
 */
#include "core/net/PersonCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "core/net/ReplyRecords.h"
#include "core/net/UserCommands.h"

namespace {
QVariantMap pageOf(const QString& userId, int pageIndex)
{
    QVariantMap info = Envelope::pageInfo(pageIndex);
    // An empty id leaves "user_id" out altogether, so the map then holds just what pageInfo gives.
    if (!userId.isEmpty())
        info.insert("user_id", userId);
    return info;
}
}

void PersonCommands::userInfo(const QString& userId, QObject* context, std::function<void(const UserInfoModel&)> done,
                              FailureHandler failed)
{
    QVariantMap envelope = userId.isEmpty() ? Envelope::make("getuserinfo")
                                            : Envelope::make("getuserinfo", QVariantMap{{"user_id", userId}});
    CommandCall::sendReading<UserInfoModel>(std::move(envelope), UserCommands::readUserInfo, context, std::move(done),
                                            std::move(failed));
}

void PersonCommands::videos(const QString& userId, int pageIndex, QObject* context,
                            std::function<void(const PersonVideos&)> done, FailureHandler failed)
{
    CommandCall::sendNeeding<PersonVideos>(Envelope::make("userachievement", pageOf(userId, pageIndex)),
                                           QStringLiteral("page_result"), parseVideos, context, std::move(done),
                                           std::move(failed));
}

void PersonCommands::answers(const QString& userId, int pageIndex, QObject* context,
                             std::function<void(const QuestionItems&)> done, FailureHandler failed)
{
    // Chosen anew at each call from the session token of that moment.
    const auto token = Envelope::sessionToken().isEmpty() ? Envelope::Token::None : Envelope::Token::Session;
    CommandCall::sendNeeding<QuestionItems>(Envelope::make("useranswer", pageOf(userId, pageIndex), token),
                                            QStringLiteral("page_result"), parseAnswers, context, std::move(done),
                                            std::move(failed));
}

PersonVideos PersonCommands::parseVideos(const QVariantMap& reply)
{
    PersonVideos videos;
    for (const QVariant& row : ServerReply::data(reply).value("page_result").toList()) {
        // An entry that is no map is dropped, so a page of 20 with one such entry gives 19 videos;
        // parseAnswers would keep an empty record in its place.
        if (row.typeId() != QMetaType::QVariantMap)
            continue;
        auto video = std::make_shared<VideoListModel>();
        // Each toMap() hands over a map of its own, so nothing done to the first reaches the
        // second.
        video->takeInvitations(row.toMap());
        video->setValuesForKeysWithDictionary(row.toMap());
        videos.append(std::move(video));
    }
    return videos;
}

QuestionItems PersonCommands::parseAnswers(const QVariantMap& reply)
{
    return ReplyRecords::shared<QuestionListModel>(reply, QStringLiteral("page_result"));
}
