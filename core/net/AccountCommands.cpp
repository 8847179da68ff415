/*
 * Turns each account request into an envelope and passes it to CommandCall with the parser for its
 * reply; CommandCall then decides which of the two callbacks runs. Sign-in, registration and
 * password reset share parseSession, and the social sign-in wraps the same result with one more
 * flag. The anonymous helpers only build the "info" fields or the whole envelope. No state is kept
 * between calls, so the parsers can run on the worker pool.
 */
#include "core/net/AccountCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "core/net/ReplyRecords.h"

namespace {
// Registration and password reset differ only in the command name, so a field changed here changes
// both requests.
QVariantMap phoneCodeEnvelope(const QString& command, const PhoneCodeForm& form)
{
    return Envelope::make(command,
                          {{"mobile_code", "+86"},
                           {"mobile_number", form.phone},
                           {"password", form.passwordDigest},
                           {"verify_number", form.verifyNumber}},
                          Envelope::Token::None);
}

QVariantMap socialLoginInfo(const SocialLogin& login)
{
    QVariantMap info{{"login_type", login.loginType}, {"login_name_id", login.loginNameId}};
    // The flag decides, not the ids: when it is set both ids go even if empty, and when it is
    // clear they stay out even if filled.
    if (login.weixin) {
        info.insert("weixin_open_id", login.weixinOpenId);
        info.insert("weixin_union_id", login.weixinUnionId);
    }
    return info;
}

QVariantMap userInfoChangeInfo(const UserInfoChange& change)
{
    QVariantMap info{{"portrait_uri", change.portrait}, {"user_name", Envelope::userText(change.name)}};
    // An empty area or birthday leaves its key out of the map, while the picture and the name
    // above go even when empty.
    if (!change.area.isEmpty())
        info.insert("user_area", Envelope::userText(change.area));
    if (!change.birthday.isEmpty())
        info.insert("user_birthday", change.birthday);
    // Unset has to be ruled out first: the choice below turns everything but Man into "2", so an
    // unset gender would go out as a woman's.
    if (change.gender != UserInfoChange::Gender::Unset)
        info.insert("user_gender",
                    change.gender == UserInfoChange::Gender::Man ? QStringLiteral("1") : QStringLiteral("2"));
    return info;
}
}

void AccountCommands::login(const QString& phone, const QString& passwordDigest, QObject* context, SignedIn done,
                            FailureHandler failed)
{
    const QVariantMap info{{"mobile_code", "+86"}, {"mobile_number", phone}, {"password", passwordDigest}};
    CommandCall::send<SessionModel>(Envelope::make("login", info, Envelope::Token::None), parseSession, context,
                                    std::move(done), std::move(failed));
}

void AccountCommands::loginWithSocialAccount(const SocialLogin& login, QObject* context,
                                             std::function<void(const SocialSignIn&)> done, FailureHandler failed)
{
    CommandCall::send<SocialSignIn>(Envelope::make("loginex", socialLoginInfo(login), Envelope::Token::None),
                                    parseSocialSignIn, context, std::move(done), std::move(failed));
}

void AccountCommands::requestSmsCode(const QString& phone, QObject* context, std::function<void()> done,
                                     FailureHandler failed)
{
    const QVariantMap info{{"mobile_code", "+86"}, {"mobile_number", phone}};
    CommandCall::send(Envelope::make("smscode", info, Envelope::Token::None), context, std::move(done),
                      std::move(failed));
}

void AccountCommands::registerAccount(const PhoneCodeForm& form, QObject* context, SignedIn done, FailureHandler failed)
{
    CommandCall::send<SessionModel>(phoneCodeEnvelope("register", form), parseSession, context, std::move(done),
                                    std::move(failed));
}

void AccountCommands::resetPassword(const PhoneCodeForm& form, QObject* context, SignedIn done, FailureHandler failed)
{
    CommandCall::send<SessionModel>(phoneCodeEnvelope("forgetpassword", form), parseSession, context, std::move(done),
                                    std::move(failed));
}

void AccountCommands::setUserInfo(const UserInfoChange& change, QObject* context,
                                  std::function<void(const QString& savedName)> done, FailureHandler failed)
{
    CommandCall::send<QString>(Envelope::make("setuserinfo", userInfoChangeInfo(change)), parseSavedName, context,
                               std::move(done), std::move(failed));
}

SessionModel AccountCommands::parseSession(const QVariantMap& reply)
{
    return ReplyRecords::fromData<SessionModel>(reply);
}

SocialSignIn AccountCommands::parseSocialSignIn(const QVariantMap& reply)
{
    // A reply without "base" or "command" reads as an empty text here, which leaves the flag false
    // and makes the account count as new.
    const bool known = reply.value("base").toMap().value("command").toString() == QLatin1String("loginex");
    return {parseSession(reply), known};
}

QString AccountCommands::parseSavedName(const QVariantMap& reply)
{
    return ServerReply::text(ServerReply::data(reply).value("user_name"));
}
