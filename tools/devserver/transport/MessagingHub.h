#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariantMap>
#include <functional>
#include <mutex>
#include <optional>

class QObject;
class QTcpSocket;
class SampleData;
class StateStore;

// One message as the hub delivers it: a private message from `targetId` (a notice kind, or any
// sender) whose content bytes are the custom type's wire form.
struct HubMessage {
    QString targetId;
    QString objectName;
    QByteArray content;
    QString senderUserId;
};

// The dev server's stand-in for the instant-messaging service: a TCP server on loopback, on its
// own thread, speaking the client's line protocol (platform/foundation/MessagingWire.h). It
// accepts the messaging tokens the app server issued and keeps each user's messages until the
// client acknowledges them: a message written to a connection that goes before its "ack" is
// delivered again on the next one, as a messaging service keeps offline messages. They are kept
// in the state store, so a restart (or a kill) of a server with a data folder loses none, and
// every message id carries a part drawn at random when the hub is made, so no id of an earlier
// run comes again to a client that remembers the ones it counted. It reports a
// second sign-in elsewhere (status 6) and a revoked token (status 31004). Of a connection it
// keeps nothing once it is refused. Every public operation may be called from any thread.
class MessagingHub {
public:
    static constexpr int kickedStatus = 6;
    static constexpr int tokenRevokedStatus = 31004;
    static constexpr int appKeyRejectedCode = 31002;

    MessagingHub(SampleData& data, StateStore& store);
    ~MessagingHub();

    // Where to listen; used at the first start. Port 0 takes any free port.
    void setListenAddress(const QString& address, quint16 port);
    bool ensureStarted();
    // "address:port" once started.
    QString serverAddress() const;
    quint16 port() const;

    // Delivers at once to a connected user, otherwise at the user's next connection; again at
    // every connection until the client acknowledges it.
    QString send(const QString& userId, const HubMessage& message);
    // The account signed in on another device: status 6, then the connection closes.
    void kick(const QString& userId);
    // The user's messaging token stops being valid: status 31004 to a live connection.
    void revokeToken(const QString& userId);
    // Refuse every token presented from now on (or stop refusing).
    void setRejectAllTokens(bool reject);
    // Tests: acknowledgements go unheard from now on (or are heard again), as when the client
    // ended before they reached the hub.
    void setLosesAcknowledgements(bool lose);
    // The app keys the hub answers: those set, or else the one the app is configured with
    // (the dev server hands it over when it starts).
    void setAppKeys(const QStringList& keys);
    void setConfiguredAppKey(const QString& key);
    bool acceptsAppKey(const QString& key) const;

    // What happened, for tests. The tokens of the last connections accepted (a refused one is
    // only counted: what a stranger sends is not kept).
    static constexpr int keptTokens = 100;
    QStringList connectTokens() const;
    int refusedConnects() const;
    bool isOnline(const QString& userId) const;
    int logoutCount(const QString& userId) const;
    // Messages of the user not yet acknowledged.
    int pendingCount(const QString& userId) const;
    QList<HubMessage> sent(const QString& userId) const;

private:
    struct Connection {
        QByteArray buffer;
        QString userId;
        // The messages written on this connection, by "uid".
        QSet<QString> written;
    };

    // Runs on the hub's thread (blocking when asked).
    void onHubThread(std::function<void()> task, bool wait = false);
    void accept();
    void readFrom(QTcpSocket* socket);
    void handleLine(QTcpSocket* socket, const QVariantMap& line);
    void handleConnect(QTcpSocket* socket, const QVariantMap& line);
    void flushPending(QTcpSocket* socket, const QString& userId);
    void acknowledge(const QString& userId, const QString& uid);
    void closeWith(QTcpSocket* socket, const QVariantMap& last);
    void forget(QTcpSocket* socket);
    QTcpSocket* onlineSocket(const QString& userId) const;

    // The user's messages not yet acknowledged, in the order sent.
    QList<QVariantMap> pendingOf(const QString& userId) const;

    SampleData& data_;
    StateStore& store_;
    // Tells this hub's message ids from those of every earlier start.
    const QString uidPrefix_;
    QThread thread_;
    QObject* root_ = nullptr;
    QString address_ = QStringLiteral("127.0.0.1");
    quint16 requestedPort_ = 0;

    // Hub thread only.
    QHash<QTcpSocket*, Connection> connections_;

    mutable std::mutex mutex_;
    bool started_ = false;
    quint16 port_ = 0;
    bool rejectAll_ = false;
    bool losesAcknowledgements_ = false;
    std::optional<QStringList> appKeys_;
    QString configuredAppKey_;
    quint64 nextUid_ = 1;
    QStringList connectTokens_;
    int refusedConnects_ = 0;
    QSet<QString> online_;
    QHash<QString, int> logouts_;
    QHash<QString, QList<HubMessage>> sent_;
};
