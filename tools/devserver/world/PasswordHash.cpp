/*
 * Makes and checks the stored form of passwords. A password first becomes the sign-in digest, and
 * that digest, not the password, goes through salted scrypt. The result is one text of six parts
 * that carries its own parameters, which matches reads back to repeat the computation. sealed
 * applies this to a record's fields before they are kept.
 */
#include "tools/devserver/world/PasswordHash.h"

#include "platform/foundation/Crypto.h"

#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {
const QString scheme = QStringLiteral("scrypt");
const QString plainKey = QStringLiteral("password");
const QString digestKey = QStringLiteral("password_digest");
const QString hashKey = QStringLiteral("password_hash");
constexpr int saltBytes = 16;
constexpr int hashBytes = 32;
// A kept value asking for more memory than this is refused rather than computed.
constexpr quint64 memoryLimit = quint64(64) << 20;

QByteArray scrypt(const QString& digest, const QByteArray& salt, quint64 n, quint64 r, quint64 p)
{
    const QByteArray secret = digest.toUtf8();
    QByteArray out(hashBytes, '\0');
    // scrypt needs roughly 128 * n * r bytes: n = 16384 with r = 8 takes about 16 MiB and passes,
    // while n = 65536 with r = 8 goes just over the 64 MiB limit. Refused parameters give an empty
    // result.
    if (EVP_PBE_scrypt(secret.constData(), size_t(secret.size()), reinterpret_cast<const unsigned char*>(salt.data()),
                       size_t(salt.size()), n, r, p, memoryLimit, reinterpret_cast<unsigned char*>(out.data()),
                       size_t(out.size()))
        != 1)
        return {};
    return out;
}

QString base64(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}
}

QString PasswordHash::ofToken(const QString& token)
{
    // No salt is used, so the same token gives the same text and can be compared by equality.
    return QString::fromLatin1(Crypto::sha256(token.toUtf8()).toHex());
}

QString PasswordHash::signInDigest(const QString& password)
{
    // MD5 runs over the 32 raw SHA-256 bytes, not their hex text; changing that would make every
    // kept hash fail to match.
    return QString::fromLatin1(Crypto::md5(Crypto::sha256(password.toUtf8())).toHex());
}

QString PasswordHash::of(const QString& digest)
{
    // A new salt each time makes two hashes of one digest differ, so they must be compared through
    // matches.
    QByteArray salt(saltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), saltBytes) != 1)
        return {};
    const QByteArray hash = scrypt(digest, salt, costN, blockSize, parallel);
    if (hash.isEmpty())
        return {};
    // Base64 has no '$', so splitting gives exactly these six parts again.
    return QStringList{
        scheme,      QString::number(costN), QString::number(blockSize), QString::number(parallel), base64(salt),
        base64(hash)}
        .join('$');
}

bool PasswordHash::matches(const QString& kept, const QString& digest)
{
    const QStringList parts = kept.split('$');
    if (digest.isEmpty() || parts.size() != 6 || parts[0] != scheme)
        return false;
    bool nOk = false;
    bool rOk = false;
    bool pOk = false;
    // The costs come from the kept text, not from the constants, so older values still match after
    // the constants change.
    const quint64 n = parts[1].toULongLong(&nOk);
    const quint64 r = parts[2].toULongLong(&rOk);
    const quint64 p = parts[3].toULongLong(&pOk);
    const auto salt = Crypto::base64Decode(parts[4].toLatin1());
    const auto expected = Crypto::base64Decode(parts[5].toLatin1());
    if (!nOk || !rOk || !pOk || !salt || !expected || expected->size() != hashBytes)
        return false;
    const QByteArray actual = scrypt(digest, *salt, n, r, p);
    // The size test catches a failed scrypt, whose result is empty, before 32 bytes are compared.
    // CRYPTO_memcmp takes the same time wherever the bytes differ.
    return actual.size() == hashBytes && CRYPTO_memcmp(actual.constData(), expected->constData(), hashBytes) == 0;
}

QVariantMap PasswordHash::sealed(QVariantMap fields)
{
    // A registration's digest is newer than any sample password the same row might hold.
    const QString digest = fields.contains(digestKey) ? fields.value(digestKey).toString()
        : fields.contains(plainKey)                   ? signInDigest(fields.value(plainKey).toString())
                                                      : QString();
    // Both inputs are removed even when no hash is made, so neither is kept.
    fields.remove(plainKey);
    fields.remove(digestKey);
    // With no digest, a password_hash already in the fields stays as it was.
    if (!digest.isEmpty())
        fields.insert(hashKey, of(digest));
    return fields;
}
