#pragma once

#include <QString>
#include <QVariantMap>

// How an account's sign-in value is kept. What the app sends to sign in is a digest of the
// password, so that digest is as good as the password to whoever reads it: the data file keeps
// only a salted scrypt hash of it, "scrypt$<N>$<r>$<p>$<salt>$<hash>" (Base64), and a sign-in is
// compared with that hash. The cost is read back from each kept value, so a later cost still
// checks what an earlier one made.
class PasswordHash {
public:
    // scrypt's cost: 1 MiB of memory and a few milliseconds a sign-in, so a busy server still
    // answers sign-ins quickly while every guess at a stolen file costs as much.
    static constexpr int costN = 1024;
    static constexpr int blockSize = 8;
    static constexpr int parallel = 1;

    // The digest the app sends for `password`: MD5 over the raw SHA-256 bytes, lower-case hex.
    static QString signInDigest(const QString& password);
    // The kept form of a sign-in digest, with a new random salt.
    static QString of(const QString& digest);
    // Whether `digest` is what `kept` was made of; false for an empty digest and for a kept value
    // that is not of this form. The comparison takes the same time wherever the two differ.
    static bool matches(const QString& kept, const QString& digest);
    // The kept form of a token the server handed out (session, messaging, upload): SHA-256 in
    // lower-case hex. A token is 128 random bits, so no salt or cost is needed against guessing,
    // and the look-up by it stays one indexed read.
    static QString ofToken(const QString& token);
    // An account's fields with the sample password ("password") or the digest a registration
    // kept ("password_digest") replaced by the kept form ("password_hash"); other fields as they are.
    static QVariantMap sealed(QVariantMap fields);
};
