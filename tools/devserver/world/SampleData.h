#pragma once

#include "tools/devserver/routes/UploadFault.h"
#include "tools/devserver/world/SampleCatalogue.h"

#include <QHash>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <mutex>
#include <optional>

// The dev server's small, coherent world: users with their phones and passwords (kept as hashes,
// see PasswordHash), the SMS code it accepts, what "getclientversion" answers, and the catalogue
// of what the lists show. Every token (session, messaging, upload) is random, issued here and kept
// in the store as its hash, so none can be guessed, a copied file hands out none, and a restart
// forgets none.
class StateStore;

class SampleData {
public:
    // The users live in `store`; the sample accounts are put there when it is new.
    explicit SampleData(StateStore& store);

    // An account or any other person by "user_id", "lumeko_token", "mobile_number" or a social
    // login's id; the whole stored row.
    std::optional<QVariantMap> userWhere(const QString& key, const QString& value) const;
    // The one row of a person every reply that names them reads: "user_id", "user_name",
    // "nick_name", "user_type", "answer_droit" and "portrait_uri" (the address the server serves
    // it at); none for an id no one has.
    std::optional<QVariantMap> person(const QString& userId) const;
    // Everyone, accounts and the sample world's people, by id.
    QStringList everyone() const;
    // Where /media/ is served, for the addresses of pictures.
    void useMediaBase(std::function<QString()> base);
    // The address of a stored picture name ("" stays "", an address stays as it is).
    QString mediaAddress(const QString& name) const;
    QVariantMap addUser(const QVariantMap& fields);
    void updateUser(const QString& userId, const QVariantMap& fields);
    // A new messaging token for the user, random like a session token, kept with the user so
    // that a restarted hub knows it; the one before stops connecting. Returns the new token.
    QString issueMessagingToken(const QString& userId);
    // What a sign-in issues: a new session token (those of earlier sign-ins stay good, as on
    // another phone) and a new messaging token.
    struct SessionTokens {
        QString session;
        QString messaging;
    };
    SessionTokens openSession(const QString& userId);
    // The SMS code every message "sends"; it is taken only for a number it was sent to.
    QString smsCode() const;
    // How long a sent code is taken: ten minutes of the server's clock.
    static constexpr qint64 smsCodeLifetimeMs = 10 * 60 * 1000;
    // "smscode" for a number: its code is taken from now on, within the lifetime.
    void sendSmsCode(const QString& mobileNumber);
    // Whether `code` is the one sent to the number within its lifetime; a code is taken once.
    bool takeSmsCode(const QString& mobileNumber, const QString& code);
    // Whether a login's password digest matches the user's kept password hash.
    static bool passwordMatches(const QVariantMap& user, const QString& digest);

    // Object-store upload tokens of a kind ("icon", "image", "video") and user: a new random one
    // each time (each sign-in), the earlier ones staying good as sessions do, since only their
    // hashes are kept and none can be handed out again. An upload may store only under a name
    // that is new or that its user stored before with a token of the same kind.
    QString uploadToken(const QString& kind, const QString& userId);
    bool isUploadToken(const QString& token) const;
    struct TokenOwner {
        QString kind;
        QString userId;
    };
    std::optional<TokenOwner> uploadTokenOwner(const QString& token) const;

    // "none", "normal" or "forced".
    QString clientUpdate() const;
    void setClientUpdate(const QString& mode);
    QVariantMap clientVersion() const;

    // How the object store misbehaves (tests and --upload-fault); none at first.
    UploadFault uploadFault() const;
    void setUploadFault(const UploadFault& fault);

    // The password digest the app sends: MD5 over the raw SHA-256 bytes, lower-case hex.
    static QString passwordDigest(const QString& password);

    SampleCatalogue& catalogue() { return catalogue_; }

private:
    mutable std::mutex mutex_;
    void addSampleUsers();
    std::function<QString()> mediaBase_;

    StateStore& store_;
    QVariantMap root_;
    QString update_ = QStringLiteral("none");
    UploadFault uploadFault_;
    SampleCatalogue catalogue_;
};
