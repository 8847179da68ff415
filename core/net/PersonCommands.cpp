#include "core/net/PersonCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "core/net/QuestionCommands.h"
#include "core/net/ReplyRecords.h"
#include "core/net/UserCommands.h"
#include "platform/ui/DeviceProfile.h"

namespace {
QVariantMap pageOf(const QString& userId, int pageIndex)
{
    QVariantMap info = Envelope::pageInfo(pageIndex);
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
    CommandCall::send<PersonVideos>(Envelope::make("userachievement", pageOf(userId, pageIndex)), parseVideos, context,
                                    std::move(done), std::move(failed));
}

void PersonCommands::answers(const QString& userId, int pageIndex, QObject* context,
                             std::function<void(const QuestionItems&)> done, FailureHandler failed)
{
    const auto token = Envelope::sessionToken().isEmpty() ? Envelope::Token::None : Envelope::Token::Session;
    CommandCall::send<QuestionItems>(Envelope::make("useranswer", pageOf(userId, pageIndex), token), parseAnswers,
                                     context, std::move(done), std::move(failed));
}

PersonVideos PersonCommands::parseVideos(const QVariantMap& reply)
{
    PersonVideos videos;
    for (const QVariant& row : ServerReply::data(reply).value("page_result").toList()) {
        if (row.typeId() != QMetaType::QVariantMap)
            continue;
        auto video = std::make_shared<VideoListModel>();
        video->takeInvitations(row.toMap());
        video->setValuesForKeysWithDictionary(row.toMap());
        videos.append(std::move(video));
    }
    return videos;
}

QuestionItems PersonCommands::parseAnswers(const QVariantMap& reply)
{
    QuestionItems items = ReplyRecords::shared<QuestionListModel>(reply, QStringLiteral("page_result"));
    const qreal screenWidth = DeviceProfile::screenSize().width();
    for (const auto& item : items)
        item->cellHeight = float(QuestionCommands::questionTextHeight(item->question_text.text(), screenWidth, true)
                                 + answerRowBaseHeight);
    return items;
}
