/*
 * Turns passwords, tokens and user text into digests or encoded text, keeping no state; the upload
 * stem also depends on configuration and the clock.
 */
#include "core/session/TextDigests.h"

#include "core/net/DataEncryption.h"
#include "core/net/Envelope.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Sandbox.h"

#include <QDateTime>

// Hashes the SHA-256 result directly, without a hex step between.
QString TextDigests::passwordDigest(const QString& password)
{
    return QString::fromLatin1(Crypto::md5(Crypto::sha256(password.toUtf8())).toHex());
}

QString TextDigests::uploadNameStem(const QString& sessionToken)
{
    const QString text = sessionToken + Configuration::value("upload/name_salt");
    // The uppercase hex text is what MD5 hashes next, so its case affects the result.
    const QString sha = QString::fromLatin1(Crypto::sha256(text.toUtf8()).toHex().toUpper());
    const QString md5 = QString::fromLatin1(Crypto::md5(sha.toUtf8()).toHex().toUpper());
    const QDateTime now = Clock::current().now().toLocalTime();
    // 57 ms becomes 05, keeping the stem's length fixed.
    return md5 + now.toString("_yyyy_MM_dd_HH_mm_ss_") + QString("%1").arg(now.time().msec() / 10, 2, 10, QChar('0'));
}

QString TextDigests::bodyKeyText()
{
    return DataEncryption::keyTextFor(Sandbox::vendorIdentifier());
}

QString TextDigests::base64OfText(const QString& value)
{
    return Envelope::userText(value);
}

QString TextDigests::tokenDigest(const QString& token)
{
    return QString::fromLatin1(Crypto::sha256(token.toUtf8()).toHex());
}
