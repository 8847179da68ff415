/*
 * Loads a bundled JSON document once and serves its users to the dev server, with changing state
 * on top: newly added users, upload tokens, the client update mode and the upload fault. Lookups
 * hand out copies of a user's map, so a changed field reaches later lookups only through
 * updateUser. One mutex guards what changes after construction; root_ is filled in the constructor
 * and only read afterwards, so its readers take no lock.
 */
#include "tools/devserver/SampleData.h"

#include "platform/foundation/Crypto.h"

#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <algorithm>

SampleData::SampleData()
{
    QFile file(":/devserver/sample-data.json");
    file.open(QIODevice::ReadOnly);
    root_ = QJsonDocument::fromJson(file.readAll()).toVariant().toMap();
    users_ = root_.value("users").toList();
}

QString SampleData::passwordDigest(const QString& password)
{
    // SHA-256 of the UTF-8 password comes first, then MD5 of that result. toHex writes lower-case
    // digits and passwordMatches compares text, so an upper-case digest does not match.
    return QString::fromLatin1(Crypto::md5(Crypto::sha256(password.toUtf8())).toHex());
}

std::optional<QVariantMap> SampleData::userWhere(const QString& key, const QString& value) const
{
    std::lock_guard lock(mutex_);
    for (const QVariant& u : users_) {
        const QVariantMap user = u.toMap();
        // A user without `key` reads as "" here, so an empty value would find the first such user
        // if it were not ruled out.
        if (!value.isEmpty() && user.value(key).toString() == value)
            return user;
    }
    return std::nullopt;
}

QVariantMap SampleData::addUser(const QVariantMap& fields)
{
    std::lock_guard lock(mutex_);
    QVariantMap user = fields;
    const QString id = QString::number(nextUserId_++);
    // The fields set here replace any of the same name from the caller; only user_name keeps the
    // caller's value and is filled in when absent.
    user.insert("user_id", id);
    user.insert("lumeko_token", "tok-" + id + "-new");
    user.insert("rong_token", "rong-" + id);
    user.insert("user_type", "1");
    user.insert("answer_droit", "0");
    if (!user.contains("user_name"))
        user.insert("user_name", "");
    users_.append(user);
    return user;
}

void SampleData::updateUser(const QString& userId, const QVariantMap& fields)
{
    std::lock_guard lock(mutex_);
    for (QVariant& u : users_) {
        QVariantMap user = u.toMap();
        if (user.value("user_id").toString() != userId)
            continue;
        for (auto it = fields.begin(); it != fields.end(); ++it)
            user.insert(it.key(), it.value());
        // `user` is a copy, so without this write-back through the reference the list would keep
        // the old fields.
        u = user;
    }
}

bool SampleData::passwordMatches(const QVariantMap& user, const QString& digest)
{
    // Users who registered here keep the digest they sent; the sample users keep a password.
    const QString stored = user.contains("password_digest") ? user.value("password_digest").toString()
                                                            : passwordDigest(user.value("password").toString());
    return !digest.isEmpty() && stored == digest;
}

QString SampleData::uploadToken(const QString& kind, const QString& userId)
{
    std::lock_guard lock(mutex_);
    // operator[] creates an empty entry on the first request and the check below fills it, so the
    // same kind and user get the same token on later calls. The key looks like "video/10001"; the
    // token ends in two zero-padded 64-bit numbers, 32 hex digits.
    QString& token = uploadTokens_[kind + '/' + userId];
    if (token.isEmpty())
        token = QStringLiteral("up-%1-%2%3")
                    .arg(kind)
                    .arg(QRandomGenerator::system()->generate64(), 16, 16, QChar('0'))
                    .arg(QRandomGenerator::system()->generate64(), 16, 16, QChar('0'));
    return token;
}

bool SampleData::isUploadToken(const QString& token) const
{
    std::lock_guard lock(mutex_);
    // The tokens are the values of the map, so this walks through them; a match does not tell
    // which kind or user the token belongs to.
    return !token.isEmpty() && std::find(uploadTokens_.cbegin(), uploadTokens_.cend(), token) != uploadTokens_.cend();
}

QString SampleData::smsCode() const
{
    return root_.value("sms_code").toString();
}

QString SampleData::clientUpdate() const
{
    std::lock_guard lock(mutex_);
    return update_;
}

void SampleData::setClientUpdate(const QString& mode)
{
    std::lock_guard lock(mutex_);
    update_ = mode;
}

UploadFault SampleData::uploadFault() const
{
    std::lock_guard lock(mutex_);
    return uploadFault_;
}

void SampleData::setUploadFault(const UploadFault& fault)
{
    std::lock_guard lock(mutex_);
    uploadFault_ = fault;
}

QVariantMap SampleData::clientVersion() const
{
    return root_.value("client_version").toMap();
}
