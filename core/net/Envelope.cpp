/*
 * Puts together the nested maps that commands are sent as, and keeps the one token source they
 * draw on. The make() with arguments builds on the plain one and adds "info". The token is fetched
 * anew for each envelope, so one built after a sign-in carries the new token.
 */
#include "core/net/Envelope.h"

namespace {
std::function<QString()>& tokenSource()
{
    static std::function<QString()> source;
    return source;
}
}  // namespace

QVariantMap Envelope::make(const QString& command, Token token)
{
    QVariantMap base{{"command", command}};
    // With Token::None the field is left out altogether. With Token::Session it is there even when
    // the token is empty.
    if (token == Token::Session)
        base.insert("lumeko_token", sessionToken());
    return {{"base", base}};
}

QVariantMap Envelope::make(const QString& command, const QVariantMap& info, Token token)
{
    QVariantMap envelope = make(command, token);
    envelope.insert("info", info);
    return envelope;
}

QVariantMap Envelope::pageInfo(int pageIndex)
{
    return {{"page_size", QStringLiteral("20")}, {"page_index", QString::number(pageIndex)}};
}

QString Envelope::userText(const QString& text)
{
    // Base64 is plain ASCII, so Latin-1 loses nothing: "é" is the bytes C3 A9 and goes out as
    // "w6k=".
    return QString::fromLatin1(text.toUtf8().toBase64());
}

void Envelope::setSessionTokenSource(std::function<QString()> source)
{
    tokenSource() = std::move(source);
}

QString Envelope::sessionToken()
{
    // Calling an empty std::function throws, so until a source is set the token is an empty text.
    return tokenSource() ? tokenSource()() : QString();
}
