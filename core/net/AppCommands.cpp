/*
 * Sends the app's own requests and reads their replies with static parsers that CommandCall runs
 * on the worker pool. Feedback has no parser, since only acceptance matters, and it alone leaves
 * the token choice to Envelope::make's default.
 */
#include "core/net/AppCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"

void AppCommands::clientVersion(QObject* context, std::function<void(const std::optional<ClientVersion>&)> done,
                                FailureHandler failed)
{
    CommandCall::send<std::optional<ClientVersion>>(Envelope::make("getclientversion", Envelope::Token::None),
                                                    parseClientVersion, context, std::move(done), std::move(failed));
}

void AppCommands::splashPictures(QObject* context, std::function<void(const QVariantMap& addresses)> done,
                                 FailureHandler failed)
{
    const QVariantMap info{{"version_name", QStringLiteral(LUMEKO_SHORT_VERSION)}};
    CommandCall::send<QVariantMap>(Envelope::make("getimagereplace", info, Envelope::Token::None), parseSplashPictures,
                                   context, std::move(done), std::move(failed));
}

void AppCommands::feedback(const QString& text, const QString& contact, QObject* context, std::function<void()> done,
                           FailureHandler failed)
{
    QVariantMap info{{"question_text", Envelope::userText(text)}};
    if (!contact.isEmpty())
        info.insert("contact_address", Envelope::userText(contact));
    CommandCall::send(Envelope::make("feedback", info), context, std::move(done), std::move(failed));
}

std::optional<ClientVersion> AppCommands::parseClientVersion(const QVariantMap& reply)
{
    const QVariant data = reply.value("data");
    // Checked before toMap(), which would turn a missing value into an empty map and so announce a
    // version with blank fields. Nothing is a valid answer here: CommandCall wraps it in a second
    // optional that is filled, so `done` runs with nullopt and `failed` stays silent.
    if (data.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap fields = data.toMap();
    return ClientVersion{ServerReply::text(fields.value("description")),
                         ServerReply::text(fields.value("force_update"))};
}

QVariantMap AppCommands::parseSplashPictures(const QVariantMap& reply)
{
    // A missing "splash_result" gives an empty map, which still reaches `done`.
    return ServerReply::data(reply).value("splash_result").toMap();
}
