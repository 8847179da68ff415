/*
 * Answers who someone is and whether a token or code is good, with accounts, sessions, upload
 * tokens and sent SMS codes kept in the state store and the fixed answers read once from a JSON
 * resource. Changes to a user pass through PasswordHash::sealed before they are written, and
 * person() and updateUser() both find their row with userWhere(). A token leaves in plain text
 * just once, as the return value of the call that issues it; later checks hash what the client
 * sends and compare hashes. The mutex guards just the update mode and the upload fault, while
 * groups of steps on stored rows rely on the store's transactions.
 */
#include "tools/devserver/world/SampleData.h"

#include "platform/foundation/Clock.h"
#include "tools/devserver/world/PasswordHash.h"
#include "tools/devserver/world/StateStore.h"
#include "tools/devserver/world/WorldPeople.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <algorithm>

namespace {
// Lowest id a new account can get, so that sign-ups stay apart from smaller sample ids. With 10012
// as the highest stored id the next account is 20001, and the one after it 20002.
constexpr int firstNewUserId = 20001;

// The keys a person is found by. Each is written into the statement as the same literal path as
// the table's index on it, so the look-up is indexed where one exists.
const QStringList lookupKeys{"lumeko_token", "mobile_number", "user_name",      "rong_token",
                             "qq_uid",       "weibo_uid",     "wechat_union_id"};

// Each word gives exactly 16 digits, padded with zeros, so two words make 32 digits whatever the
// values are.
QString randomHex(int words)
{
    QString hex;
    for (int i = 0; i < words; ++i)
        hex += QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QChar('0'));
    return hex;
}
}

SampleData::SampleData(StateStore& store) : store_(store), catalogue_(store)
{
    QFile file(":/devserver/sample-data.json");
    file.open(QIODevice::ReadOnly);
    // Text that is no JSON object leaves an empty map: no users come from it, and the SMS code is
    // empty, which takeSmsCode() refuses.
    root_ = QJsonDocument::fromJson(file.readAll()).toVariant().toMap();
    // Both callbacks read root_, so it is filled before they are registered. They also hold
    // `this`, so the object must stay in place as long as the store may call them.
    store_.whenNew([this]() { addSampleUsers(); });
    // A file of an older server gains the people it did not know yet.
    store_.whenOpened([this]() { addSampleUsers(); });
}

void SampleData::addSampleUsers()
{
    // One transaction covers look-up and insert for the whole list. A row that exists is skipped,
    // not overwritten, so changes users made to sample accounts survive a restart.
    store_.transaction([this]() {
        QList<QVariantMap> all;
        for (const QVariant& user : root_.value("users").toList())
            all.append(user.toMap());
        // Appended after the JSON users, so if an id stood in both lists the JSON row would win:
        // the second one finds the id taken.
        all += WorldPeople::seeds();
        // A data file of an older server has the accounts already; only the people it lacked
        // are added, their passwords kept only as hashes.
        for (const QVariantMap& user : std::as_const(all))
            if (!store_.value("SELECT 1 FROM users WHERE user_id = ?", {user.value("user_id")}).isValid())
                store_.run("INSERT INTO users (user_id, fields) VALUES (?, ?)",
                           {user.value("user_id"), StateStore::json(PasswordHash::sealed(user))});
    });
}

// Written without the mutex, so it has to be called before other threads ask for a person or an
// address.
void SampleData::useMediaBase(std::function<QString()> base)
{
    mediaBase_ = std::move(base);
}

QString SampleData::mediaAddress(const QString& name) const
{
    if (name.isEmpty() || name.startsWith(QLatin1String("http://")) || name.startsWith(QLatin1String("https://")))
        return name;
    // The base is asked on each call and must not end in a slash. Without one, "avatar-10001.png"
    // becomes "/media/avatar-10001.png".
    return (mediaBase_ ? mediaBase_() : QStringLiteral("/media")) + '/' + name;
}

std::optional<QVariantMap> SampleData::person(const QString& userId) const
{
    // The row found here also holds password and token hashes, so the reply is built field by
    // field instead of being passed on. "answer_droit" is worked out from the user type, whatever
    // the row itself says.
    const auto user = userWhere("user_id", userId);
    if (!user)
        return std::nullopt;
    const QString name = user->value("user_name").toString();
    const QString type = user->value("user_type").toString();
    return QVariantMap{{"user_id", userId},
                       {"user_name", name},
                       {"nick_name", name},
                       {"user_type", type},
                       {"answer_droit", WorldPeople::isStar(type) ? "1" : "0"},
                       {"portrait_uri",
                        mediaAddress(user->value("icon").toString().isEmpty() ? "avatar-" + userId + ".png"
                                                                              : user->value("icon").toString())}};
}

QStringList SampleData::everyone() const
{
    // Ids are stored as text; the cast orders them as numbers, so that "9" comes before "10".
    QStringList ids;
    for (const QVariantList& row : store_.rows("SELECT user_id FROM users ORDER BY CAST(user_id AS INTEGER)"))
        ids.append(row.value(0).toString());
    return ids;
}

QString SampleData::passwordDigest(const QString& password)
{
    return PasswordHash::signInDigest(password);
}

// A session token is resolved through the sessions table, since a user may have several; the other
// keys are read from the row's JSON. Should two rows share a value, the lowest id wins.
std::optional<QVariantMap> SampleData::userWhere(const QString& key, const QString& value) const
{
    // The key becomes part of the SQL text, so only names from the fixed list get through; the
    // value is bound. An empty value must find no one, because addUser() stores "" as the name of
    // a user who gave none.
    if (value.isEmpty() || (key != QLatin1String("user_id") && !lookupKeys.contains(key)))
        return std::nullopt;
    // Tokens are kept only as their hashes, and looked up by them.
    const QVariant fields = key == QLatin1String("user_id")
        ? store_.value("SELECT fields FROM users WHERE user_id = ?", {value})
        : key == QLatin1String("lumeko_token")
        ? store_.value("SELECT u.fields FROM sessions s JOIN users u ON u.user_id = s.user_id WHERE s.token_hash = ?",
                       {PasswordHash::ofToken(value)})
        : key == QLatin1String("rong_token")
        ? store_.value("SELECT fields FROM users WHERE json_extract(fields, '$.rong_token_hash') = ? "
                       "ORDER BY CAST(user_id AS INTEGER) LIMIT 1",
                       {PasswordHash::ofToken(value)})
        : store_.value(QStringLiteral("SELECT fields FROM users WHERE json_extract(fields, '$.%1') = ? "
                                      "ORDER BY CAST(user_id AS INTEGER) LIMIT 1")
                           .arg(key),
                       {value});
    if (!fields.isValid())
        return std::nullopt;
    return StateStore::map(fields);
}

QVariantMap SampleData::addUser(const QVariantMap& fields)
{
    // Hashed before the transaction: the store's lock is not held while it is worked out.
    QVariantMap user = PasswordHash::sealed(fields);
    // Reading the highest id and inserting the row belong together: apart, two sign-ups at once
    // could pick the same id. An empty table yields 0 here, and so the first new id.
    store_.transaction([&]() {
        const int last = store_.value("SELECT MAX(CAST(user_id AS INTEGER)) FROM users").toInt();
        const QString id = QString::number(std::max(last + 1, firstNewUserId));
        user.insert("user_id", id);
        user.insert("user_type", "1");
        user.insert("answer_droit", "0");
        user.insert("icon", QStringLiteral("avatar-%1.png").arg(id));
        // Id, type, right to answer and icon are set whatever the caller passed; a given name is
        // kept.
        if (!user.contains("user_name"))
            user.insert("user_name", "");
        store_.run("INSERT INTO users (user_id, fields) VALUES (?, ?)", {id, StateStore::json(user)});
    });
    return user;
}

void SampleData::updateUser(const QString& userId, const QVariantMap& fields)
{
    const QVariantMap changes = PasswordHash::sealed(fields);
    // The row is read inside the transaction and merged with the changes, so two updates of
    // different fields do not undo each other. Fields not named in the changes stay, and an
    // unknown user writes nothing.
    store_.transaction([&]() {
        auto user = userWhere("user_id", userId);
        if (!user)
            return;
        for (auto it = changes.begin(); it != changes.end(); ++it)
            user->insert(it.key(), it.value());
        store_.run("UPDATE users SET fields = ? WHERE user_id = ?", {StateStore::json(*user), userId});
    });
}

QString SampleData::issueMessagingToken(const QString& userId)
{
    const QString token = "rong-" + randomHex(2);
    // Overwrites the one hash that userWhere() compares for "rong_token", which is why the earlier
    // token stops being found.
    updateUser(userId, {{"rong_token_hash", PasswordHash::ofToken(token)}});
    return token;
}

SampleData::SessionTokens SampleData::openSession(const QString& userId)
{
    // Nothing in a session token tells whose it is or how to guess the next one.
    const QString token = "tok-" + randomHex(2);
    store_.run("INSERT INTO sessions (token_hash, user_id, issued_at) VALUES (?, ?, ?)",
               {PasswordHash::ofToken(token), userId, Clock::current().now().toMSecsSinceEpoch()});
    return {token, issueMessagingToken(userId)};
}

// `user` must be a whole row from userWhere(), as person() leaves the hash out, and `digest` is
// what passwordDigest() makes, not the password itself.
bool SampleData::passwordMatches(const QVariantMap& user, const QString& digest)
{
    return PasswordHash::matches(user.value("password_hash").toString(), digest);
}

QString SampleData::uploadToken(const QString& kind, const QString& userId)
{
    // The kind in the token's text is only for reading; uploadTokenOwner() takes it from the
    // stored row.
    const QString token = QStringLiteral("up-%1-%2").arg(kind, randomHex(2));
    store_.run("INSERT INTO upload_tokens (token_hash, kind, user_id) VALUES (?, ?, ?)",
               {PasswordHash::ofToken(token), kind, userId});
    return token;
}

bool SampleData::isUploadToken(const QString& token) const
{
    return uploadTokenOwner(token).has_value();
}

std::optional<SampleData::TokenOwner> SampleData::uploadTokenOwner(const QString& token) const
{
    if (token.isEmpty())
        return std::nullopt;
    const QList<QVariantList> found =
        store_.rows("SELECT kind, user_id FROM upload_tokens WHERE token_hash = ?", {PasswordHash::ofToken(token)});
    if (found.isEmpty())
        return std::nullopt;
    return TokenOwner{found[0].value(0).toString(), found[0].value(1).toString()};
}

QString SampleData::smsCode() const
{
    return root_.value("sms_code").toString();
}

void SampleData::sendSmsCode(const QString& mobileNumber)
{
    // Relies on the number being unique in the table: asking again then replaces the time and
    // restarts the lifetime, and takeSmsCode() can expect exactly one deleted row.
    store_.run("INSERT OR REPLACE INTO sms_codes (mobile_number, sent_at) VALUES (?, ?)",
               {mobileNumber, Clock::current().now().toMSecsSinceEpoch()});
}

// The code is compared first, so a wrong one leaves the row and the user may try again. A code
// sent at 0 ms is still taken at 600000 ms and refused at 600001.
bool SampleData::takeSmsCode(const QString& mobileNumber, const QString& code)
{
    // Deleted as it is taken, in one statement: two requests racing with one code get one account.
    return code == smsCode() && !code.isEmpty()
        && store_.run("DELETE FROM sms_codes WHERE mobile_number = ? AND sent_at >= ?",
                      {mobileNumber, Clock::current().now().toMSecsSinceEpoch() - smsCodeLifetimeMs})
        == 1;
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

// Replaced as a whole under the lock, so a reader gets the old fault or the new one, never fields
// of both.
void SampleData::setUploadFault(const UploadFault& fault)
{
    std::lock_guard lock(mutex_);
    uploadFault_ = fault;
}

QVariantMap SampleData::clientVersion() const
{
    // Read without the mutex, as smsCode() does, because root_ is written only in the constructor.
    return root_.value("client_version").toMap();
}
