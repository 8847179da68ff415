#pragma once

#include "tests/support/SampleAccounts.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class DevServer;
class TestHarness;

// One user of the dev server as the app speaks to it: commands through the app's request
// service, objects through its upload client, with the session the login handed out.
class WireClient {
public:
    explicit WireClient(TestHarness& harness) : harness_(harness) {}

    // Signs in over the wire; false when the server refused.
    bool login(const QString& mobile, const QString& password);
    // The sample world's fan 陈跑跑 and star 林教练.
    bool loginAsFan() { return login(SampleAccounts::fanMobile, SampleAccounts::fanPassword); }
    bool loginAsStar() { return login(SampleAccounts::starMobile, SampleAccounts::starPassword); }
    QString userId() const { return session_.value("user_id").toString(); }
    QString token() const { return session_.value("lumeko_token").toString(); }
    void setToken(const QString& token) { session_.insert("lumeko_token", token); }
    QString messagingToken() const { return session_.value("rong_token").toString(); }
    // Every token the last sign-in handed out: session, messaging and the three upload tokens.
    QStringList handedTokens() const
    {
        QStringList tokens{token(), messagingToken()};
        for (const char* kind : {"icon", "image", "video"})
            tokens.append(session_.value(QStringLiteral("qiniu_upload_%1_token").arg(kind)).toString());
        return tokens;
    }
    // The object-store token of `kind` ("icon", "image", "video") this client uploads with.
    QString uploadToken(const QString& kind) const
    {
        return session_.value("qiniu_upload_" + kind + "_token").toString();
    }
    void setUploadToken(const QString& kind, const QString& token)
    {
        session_.insert("qiniu_upload_" + kind + "_token", token);
    }

    // The whole reply of one command sent with this session's token; `timed` adds "time" in the
    // form the payment and answer commands carry.
    QVariantMap send(const QString& command, const QVariantMap& info = {}, bool timed = false);
    // The notices of `kind` "getpushedmsg" lists for this user, newest first, each as its
    // decoded "data".
    QVariantList notices(const QString& kind);
    // "0" for success, else the reply's status; "errtext" beside it.
    static QString status(const QVariantMap& reply);
    static QString errtext(const QVariantMap& reply);
    static QVariantMap data(const QVariantMap& reply);
    static QVariantList rows(const QVariantMap& reply);

    // Puts `bytes` in the object store under `key` with this user's token of `kind` ("image",
    // "video"), saying it is of `claimedType` when one is given; the address it is served at, or ""
    // when the store refused.
    QString upload(const QString& key, const QByteArray& bytes, const QString& kind, const QString& claimedType = {});
    // A small PNG picture, as a cover must be.
    static QByteArray picture();
    // A small JPEG picture.
    static QByteArray jpeg();
    // A clip of three seconds (H.264 and AAC in MP4, the dev server's own sample), as the store
    // takes under a video token.
    static QByteArray clip();
    // A text as the wire carries names and notes: UTF-8 in Base64.
    static QString base64(const QString& text);

    // This user asks `star` a question (Base64 of `text`, at the star's price of 500) and the star
    // answers it with a clip and cover of their own: the question's id, "" when either was refused.
    QString askAnswered(WireClient& star, const QString& text, bool isPrivate = false);

    // A plain GET of `address`: its HTTP status (0 when nothing answered) and body.
    struct Fetched {
        int status = 0;
        QByteArray body;
        // The "Content-Type" and "X-Content-Type-Options" headers.
        QByteArray type;
        QByteArray typeOptions;
    };
    static Fetched fetch(TestHarness& harness, const QString& address);

    // Points the app's hosts at another server (a restarted one).
    static void pointAt(DevServer& server);
    // A server started on the data folder `folder`, the app's hosts pointed at it; null when the
    // folder is refused or the server cannot start.
    static std::unique_ptr<DevServer> startedOn(const QString& folder);

private:
    TestHarness& harness_;
    QVariantMap session_;
};
