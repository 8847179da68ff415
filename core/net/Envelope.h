#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

// The one envelope every command goes out in: "base" with the command, and the signed-in user's
// token when the command acts for that user; "info" when the command has arguments. The session
// hands in where the token comes from, so this layer needs nothing above it.
class Envelope {
public:
    enum class Token { Session, None };

    static QVariantMap make(const QString& command, Token token = Token::Session);
    static QVariantMap make(const QString& command, const QVariantMap& info, Token token = Token::Session);

    // The "info" of a paged list: pages of 20, counted from 0.
    static QVariantMap pageInfo(int pageIndex);
    // A text the user typed goes as the Base64 of its UTF-8 bytes.
    static QString userText(const QString& text);

    static void setSessionTokenSource(std::function<QString()> source);
    static QString sessionToken();
};
