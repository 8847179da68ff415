#pragma once

#include <QString>

// The digests and encodings the server expects of texts the user or the session hands in.
class TextDigests {
public:
    // What a password travels as: hex MD5 of its SHA-256.
    static QString passwordDigest(const QString& password);
    // The stem of an uploaded file's name: digests of the session token and the salt, then the
    // local time to the hundredth of a second.
    static QString uploadNameStem(const QString& sessionToken);
    // The key text of the request body cipher on this device.
    static QString bodyKeyText();
    // How every user-typed text is sent.
    static QString base64OfText(const QString& value);
    // What is kept of a token to recognise it later (never the token itself).
    static QString tokenDigest(const QString& token);
};
