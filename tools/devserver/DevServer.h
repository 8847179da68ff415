#pragma once

#include "tools/devserver/routes/CommandDesk.h"
#include "tools/devserver/routes/ServedFiles.h"
#include "tools/devserver/routes/TestApi.h"
#include "tools/devserver/transport/HttpListener.h"
#include "tools/devserver/world/SampleData.h"
#include "tools/devserver/world/SampleVideos.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class FollowGraph;
class MessagingHub;
class PushedNoticeLog;
class SampleQuestions;
class StateStore;

// A stand-in for the app server and the object store on loopback. It speaks the app's wire
// protocol, routes by "command" and answers from its sample data. Tests run it in-process,
// replace or break single commands and read the envelopes it received lately.
// Whoever reaches its port may send anything: each connection has its own thread up to a cap
// (at it a newcomer takes the slot of the oldest connection still sending its head, and is closed
// unread only when every slot holds a whole head), a deadline for its whole request head and a read
// timeout; over-long bodies are refused by their announced length, and the test endpoints
// answer only the peers configured.
// It ties together its world (world/), what answers requests (routes/) and the HTTP side
// (transport/); each part's own class says what it keeps.
class DevServer {
public:
    using Handler = CommandDesk::Handler;
    using RawHandler = HttpListener::RawHandler;
    using ReadingHandler = HttpListener::ReadingHandler;

    // Who may use the endpoints that act on users (notices, kicks, token revocation).
    using TestEndpoints = TestApi::Peers;

    static constexpr int readTimeoutSeconds = 5;
    // The cap on open connections and the time a client has for its whole request head; settings
    // "devserver/max_connections" and "devserver/head_deadline_seconds", read at start().
    static constexpr int maxConnections = 1024;
    static constexpr int headDeadlineSeconds = 10;
    // The HTTP library reads no longer form (its CPPHTTPLIB_FORM_URL_ENCODED_PAYLOAD_MAX_LENGTH),
    // and only after buffering it: so the length is checked first.
    static constexpr qint64 maxCommandBytes = 8192;
    static constexpr qint64 maxUploadBytes = qint64(128) << 20;
    static constexpr int defaultRecordLimit = CommandDesk::defaultRecordLimit;

    DevServer();
    ~DevServer();

    // Keeps the state in `folder` from now on (see StateStore); empty on success, else why the
    // folder's file was refused. Call before start().
    QString useDataFolder(const QString& folder);
    StateStore& state() { return *state_; }

    bool start(quint16 port = 0, const QString& address = QStringLiteral("127.0.0.1"));
    // How long a connection may wait for the rest of its request; set before start().
    void setReadTimeout(int seconds) { listener_.setReadTimeout(seconds); }
    void stop();
    quint16 port() const { return port_; }
    QString host() const;
    QString url(const QString& path) const { return "http://" + host() + path; }

    // Commands (see CommandDesk): the built-in routes, each behind the checks of its fields
    // (CommandRules), and what a test puts over them.
    void route(const QString& command, Handler handler) { desk_.route(command, std::move(handler)); }
    void overrideCommand(const QString& command, Handler handler)
    {
        desk_.overrideCommand(command, std::move(handler));
    }
    void failCommand(const QString& command, int httpStatus = 500) { desk_.failCommand(command, httpStatus); }
    // The next answer to `command` waits in the server until releaseHeld: a test's sure way to
    // have it arrive after whatever the app does meanwhile. heldAnswers tells how many wait now.
    void holdNextAnswer(const QString& command) { desk_.holdNextAnswer(command); }
    void releaseHeld(const QString& command) { desk_.releaseHeld(command); }
    int heldAnswers(const QString& command) const { return desk_.heldAnswers(command); }
    void garbageCommand(const QString& command, const QByteArray& body) { desk_.garbageCommand(command, body); }
    void clearOverrides() { desk_.clearOverrides(); }
    // Runs over every command's reply before it is sent (a test's way to put odd content into
    // everything the app is told); an empty filter sends replies as they are.
    void setReplyFilter(std::function<QVariantMap(const QVariantMap& reply)> filter)
    {
        desk_.setReplyFilter(std::move(filter));
    }

    // Other endpoints (uploads, media, pages).
    void get(const QString& pattern, RawHandler handler) { listener_.get(pattern, std::move(handler)); }
    void post(const QString& pattern, RawHandler handler) { listener_.post(pattern, std::move(handler)); }
    void post(const QString& pattern, ReadingHandler handler) { listener_.post(pattern, std::move(handler)); }
    // Files served at /media/<name>, uploads and pages (see ServedFiles).
    void putMedia(const QString& name, const QByteArray& bytes, const QString& contentType)
    {
        files_.putMedia(name, bytes, contentType);
    }
    bool putUpload(const QString& name, const QByteArray& bytes, const QString& contentType, const QString& token)
    {
        return !files_.putUpload(name, bytes, contentType, token).refused();
    }
    // Uploads kept as files (see ServedFiles): one being written, its keeping and a stored one read.
    std::unique_ptr<QFile> startUpload() { return files_.startUpload(); }
    UploadRefusal keepUpload(const QString& name, QFile& body, qint64 size, const QString& contentType,
                             const QString& token)
    {
        return files_.keepUpload(name, body, size, contentType, token);
    }
    // What each user may keep, counting their uploads still arriving.
    UploadQuota& uploadQuota() { return files_.quota(); }
    std::unique_ptr<QIODevice> openUpload(const QString& name) { return files_.openUpload(name); }
    QString mediaKeyOf(const QString& address) const { return files_.mediaKeyOf(address); }
    bool isUploadOf(const QString& name, const QString& userId, const QString& kind)
    {
        return files_.isUploadOf(name, userId, kind);
    }
    void putPage(const QString& path, const QString& html) { files_.putPage(path, html); }

    // Appends each envelope received to the file as one JSON line, every secret masked (see
    // EnvelopeLog); false when the file cannot be opened.
    bool logEnvelopesTo(const QString& path) { return desk_.logEnvelopesTo(path); }

    // The latest envelopes received, at most the record limit of them, oldest first.
    QList<ReceivedRequest> received() const { return desk_.received(); }
    QList<ReceivedRequest> received(const QString& command) const;
    std::optional<ReceivedRequest> last(const QString& command) const;
    int count(const QString& command) const { return int(received(command).size()); }
    void clearReceived() { desk_.clearReceived(); }
    void setRecordLimit(int envelopes) { desk_.setRecordLimit(envelopes); }

    void setTestEndpoints(TestEndpoints who) { testApi_.setPeers(who); }

    SampleData& data() { return data_; }
    // The videos, their comments and what users did to them.
    SampleVideos& videos() { return videos_; }
    // The messaging service's stand-in (notices, token checks, kicks).
    MessagingHub& messaging() { return *messaging_; }
    // Who follows whom, and the notices pushed to each user.
    FollowGraph& follows() { return *follows_; }
    PushedNoticeLog& pushedNotices() { return *pushedNotices_; }
    // Questions, answers, onlookers, orders and earnings.
    SampleQuestions& questions() { return *questions_; }

    // The signed-in user an envelope's token names; none for an empty or unknown token.
    std::optional<QVariantMap> userOf(const QVariantMap& envelope) const;
    // Whether `key` of a command's fields, when given, is a list of ids of people who exist.
    bool namesPeople(const QVariantMap& info, const QString& key) const;
    // The command's own fields of a request envelope.
    static QVariantMap infoOf(const QVariantMap& envelope);

    // Limits a real server keeps, settings so that a benchmark can raise them: new accounts per
    // client address ("devserver/registrations_per_address"), and uploads per user, by number
    // ("devserver/uploads_per_user") and by bytes ("devserver/upload_bytes_per_user").
    static qint64 limit(const QString& setting, qint64 fallback);
    // Counts one new account for the address of the request being answered; false (nothing
    // counted) once that address has made as many as it may.
    bool admitRegistration();

private:
    std::unique_ptr<StateStore> state_;
    SampleData data_;
    SampleVideos videos_;
    std::unique_ptr<MessagingHub> messaging_;
    std::unique_ptr<FollowGraph> follows_;
    std::unique_ptr<PushedNoticeLog> pushedNotices_;
    std::unique_ptr<SampleQuestions> questions_;
    HttpListener listener_;
    CommandDesk desk_;
    ServedFiles files_;
    TestApi testApi_;
    quint16 port_ = 0;
    std::mutex mutex_;
    QHash<QString, qint64> registrations_;
};
