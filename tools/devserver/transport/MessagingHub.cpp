/*
 * Serves a line-based messaging protocol over TCP and keeps each message in the state store until
 * its user acknowledges it. Sockets and the connection table belong to the hub's thread; callers
 * on other threads store a message first, then queue a task there that writes it out. A connection
 * begins without a user, gains one through an accepted "connect" line, and is then sent whatever
 * is still waiting. State that callers may read, such as who is online and the counters, is
 * guarded by the mutex, which is not recursive and so must be released before calling a method
 * that locks it.
 */
#include "tools/devserver/transport/MessagingHub.h"

#include "platform/foundation/MessagingWire.h"
#include "tools/devserver/world/SampleData.h"
#include "tools/devserver/world/StateStore.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

// The prefix is a random 64-bit number as 16 hex digits, zero-padded, so an id looks like
// "hub-00000000000000ff-1".
MessagingHub::MessagingHub(SampleData& data, StateStore& store)
    : data_(data), store_(store),
      uidPrefix_(QStringLiteral("hub-%1-").arg(QRandomGenerator::system()->generate64(), 16, 16, QChar('0')))
{
    thread_.setObjectName("messaging-hub");
}

MessagingHub::~MessagingHub()
{
    if (!thread_.isRunning())
        return;
    // The server and its sockets live on the hub's thread and must be destroyed there. The call
    // blocks so that this is done before the event loop is told to quit.
    onHubThread([this]() { delete root_; }, true);
    thread_.quit();
    thread_.wait();
}

// Needs root_, so ensureStarted() must have run. On the hub's own thread the task runs directly,
// since a blocking queued call to one's own thread would deadlock.
void MessagingHub::onHubThread(std::function<void()> task, bool wait)
{
    if (QThread::currentThread() == &thread_)
        return task();
    QMetaObject::invokeMethod(root_, std::move(task), wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

void MessagingHub::setListenAddress(const QString& address, quint16 port)
{
    std::lock_guard lock(mutex_);
    address_ = address;
    requestedPort_ = port;
}

bool MessagingHub::ensureStarted()
{
    std::lock_guard lock(mutex_);
    if (started_)
        return port_ != 0;
    // Set before the outcome is known: a failed bind is not tried again, and later calls return
    // false because port_ stays 0.
    started_ = true;
    root_ = new QObject;
    root_->moveToThread(&thread_);
    thread_.start();
    quint16 bound = 0;
    const QString address = address_;
    const quint16 requested = requestedPort_;
    // The server is created on the hub's thread because a QObject's parent must live in the same
    // thread. The mutex is held during this blocking call, so the task must not lock it; it works
    // on copies of the address and port. Blocking also keeps the reference to `bound` valid.
    QMetaObject::invokeMethod(
        root_,
        [this, address, requested, &bound]() {
            auto* server = new QTcpServer(root_);
            QObject::connect(server, &QTcpServer::newConnection, root_, [this]() { accept(); });
            if (server->listen(QHostAddress(address), requested))
                bound = server->serverPort();
        },
        Qt::BlockingQueuedConnection);
    port_ = bound;
    return port_ != 0;
}

QString MessagingHub::serverAddress() const
{
    std::lock_guard lock(mutex_);
    return port_ ? QStringLiteral("%1:%2").arg(address_).arg(port_) : QString();
}

quint16 MessagingHub::port() const
{
    std::lock_guard lock(mutex_);
    return port_;
}

void MessagingHub::accept()
{
    auto* server = root_->findChild<QTcpServer*>();
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        connections_.insert(socket, {});
        QObject::connect(socket, &QTcpSocket::readyRead, root_, [this, socket]() { readFrom(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, root_, [this, socket]() {
            forget(socket);
            // Deletion is deferred because the socket is still emitting this signal.
            socket->deleteLater();
        });
    }
}

void MessagingHub::readFrom(QTcpSocket* socket)
{
    // A socket that closeWith has already forgotten may still deliver data, which is ignored.
    auto it = connections_.find(socket);
    if (it == connections_.end())
        return;
    it->buffer.append(socket->readAll());
    bool overflow = false;
    const auto lines = MessagingWire::takeLines(it->buffer, overflow);
    for (const QVariantMap& line : lines) {
        // An earlier line, such as a logout, may have closed the connection; the lines after it
        // are dropped. The iterator is not used past this point, as handling a line can change the
        // table.
        if (!connections_.contains(socket))
            return;
        handleLine(socket, line);
    }
    if (overflow)
        closeWith(socket, {});
}

// An empty user id means not signed in: only "connect" is heard then, and only "ack" and "logout"
// afterwards. Anything else is ignored without an answer.
void MessagingHub::handleLine(QTcpSocket* socket, const QVariantMap& line)
{
    const QString op = line.value("op").toString();
    const QString userId = connections_.value(socket).userId;
    if (op == QLatin1String("connect") && userId.isEmpty())
        return handleConnect(socket, line);
    if (op == QLatin1String("ack") && !userId.isEmpty())
        return acknowledge(userId, line.value("uid").toString());
    if (op == QLatin1String("logout") && !userId.isEmpty()) {
        {
            // The lock ends before closeWith, which takes the same mutex through forget.
            std::lock_guard lock(mutex_);
            ++logouts_[userId];
        }
        closeWith(socket, {});
    }
}

// The app key is checked before the token, so a client with both wrong hears only about the key.
// Both refusals are counted and close the connection.
void MessagingHub::handleConnect(QTcpSocket* socket, const QVariantMap& line)
{
    const QString token = line.value("token").toString();
    bool rejectAll = false;
    {
        std::lock_guard lock(mutex_);
        rejectAll = rejectAll_;
    }
    const auto refuse = [this, socket](const QVariantMap& last) {
        {
            std::lock_guard lock(mutex_);
            ++refusedConnects_;
        }
        closeWith(socket, last);
    };
    if (!acceptsAppKey(line.value("app_key").toString()))
        return refuse({{"op", "error"}, {"code", appKeyRejectedCode}});
    const auto user = rejectAll || token.isEmpty() ? std::nullopt : data_.userWhere("rong_token", token);
    if (!user)
        return refuse({{"op", "rejected"}});
    const QString userId = user->value("user_id").toString();
    {
        std::lock_guard lock(mutex_);
        connectTokens_.append(token);
        if (connectTokens_.size() > keptTokens)
            connectTokens_.removeFirst();
    }
    // One connection per account: the older one hears that the account signed in elsewhere.
    if (QTcpSocket* older = onlineSocket(userId))
        closeWith(older, {{"op", "status"}, {"status", kickedStatus}});
    connections_[socket].userId = userId;
    {
        std::lock_guard lock(mutex_);
        online_.insert(userId);
    }
    // Written ahead of the waiting messages, so the client learns that it is signed in before the
    // first one arrives.
    socket->write(MessagingWire::line({{"op", "connected"}, {"user_id", userId}}));
    flushPending(socket, userId);
}

// Sends what this connection has not had yet. If two messages are stored before the first queued
// flush runs, that flush writes both and the second finds nothing to do. A new connection starts
// with an empty `written` set, so unacknowledged messages go out again.
void MessagingHub::flushPending(QTcpSocket* socket, const QString& userId)
{
    QList<QVariantMap> waiting = pendingOf(userId);
    const auto connection = connections_.find(socket);
    if (connection == connections_.end())
        return;
    QSet<QString>& written = connection->written;
    waiting.removeIf([&](const QVariantMap& line) { return written.contains(line.value("uid").toString()); });
    for (qsizetype i = 0; i < waiting.size(); ++i) {
        QVariantMap line = waiting[i];
        // Counts the messages still to follow in this batch: three waiting messages carry 2, 1 and
        // 0.
        line.insert("left", int(waiting.size() - 1 - i));
        written.insert(line.value("uid").toString());
        socket->write(MessagingWire::line(line));
    }
}

void MessagingHub::acknowledge(const QString& userId, const QString& uid)
{
    {
        std::lock_guard lock(mutex_);
        if (losesAcknowledgements_)
            return;
    }
    // Matching the user as well as the uid keeps a client from removing another user's message.
    store_.run("DELETE FROM hub_messages WHERE user_id = ? AND uid = ?", {userId, uid});
}

QList<QVariantMap> MessagingHub::pendingOf(const QString& userId) const
{
    QList<QVariantMap> lines;
    for (const QVariantList& row :
         store_.rows("SELECT line FROM hub_messages WHERE user_id = ? ORDER BY seq", {userId}))
        lines.append(StateStore::map(row.value(0)));
    return lines;
}

QTcpSocket* MessagingHub::onlineSocket(const QString& userId) const
{
    for (auto it = connections_.begin(); it != connections_.end(); ++it)
        if (it->userId == userId)
            return it.key();
    return nullptr;
}

void MessagingHub::closeWith(QTcpSocket* socket, const QVariantMap& last)
{
    if (!last.isEmpty())
        socket->write(MessagingWire::line(last));
    // Forgotten at once, so the account counts as offline without waiting for the socket to close.
    // disconnectFromHost still sends the bytes already written, including the last line.
    forget(socket);
    socket->disconnectFromHost();
}

// Runs twice for a connection the hub closes, the second time from the disconnected signal. Taking
// a missing entry yields an empty user id, so the second run changes nothing.
void MessagingHub::forget(QTcpSocket* socket)
{
    const QString userId = connections_.take(socket).userId;
    if (userId.isEmpty() || onlineSocket(userId))
        return;
    std::lock_guard lock(mutex_);
    online_.remove(userId);
}

QString MessagingHub::send(const QString& userId, const HubMessage& message)
{
    QVariantMap line{{"op", "message"},
                     {"target_id", message.targetId},
                     {"sender_user_id", message.senderUserId.isEmpty() ? message.targetId : message.senderUserId},
                     {"object_name", message.objectName},
                     {"content", QString::fromLatin1(message.content.toBase64())},
                     {"sent_time", QDateTime::currentMSecsSinceEpoch()}};
    QString uid;
    {
        std::lock_guard lock(mutex_);
        uid = uidPrefix_ + QString::number(nextUid_++);
        line.insert("uid", uid);
        sent_[userId].append(message);
    }
    // Stored before delivery is queued, because flushPending reads from the store; a user who is
    // offline, or a hub that could not bind, simply leaves the row waiting.
    store_.run("INSERT INTO hub_messages (uid, user_id, line) VALUES (?, ?, ?)", {uid, userId, StateStore::json(line)});
    ensureStarted();
    // Everything goes out through the queue on the hub's thread, so the order of sending holds.
    onHubThread([this, userId]() {
        if (QTcpSocket* socket = onlineSocket(userId))
            flushPending(socket, userId);
    });
    return uid;
}

void MessagingHub::kick(const QString& userId)
{
    ensureStarted();
    onHubThread([this, userId]() {
        if (QTcpSocket* socket = onlineSocket(userId))
            closeWith(socket, {{"op", "status"}, {"status", kickedStatus}});
    });
}

void MessagingHub::revokeToken(const QString& userId)
{
    // Done before the close is queued, so a reconnect prompted by that close is checked against
    // the newly issued token.
    data_.issueMessagingToken(userId);
    ensureStarted();
    onHubThread([this, userId]() {
        if (QTcpSocket* socket = onlineSocket(userId))
            closeWith(socket, {{"op", "status"}, {"status", tokenRevokedStatus}});
    });
}

void MessagingHub::setRejectAllTokens(bool reject)
{
    std::lock_guard lock(mutex_);
    rejectAll_ = reject;
}

void MessagingHub::setLosesAcknowledgements(bool lose)
{
    std::lock_guard lock(mutex_);
    losesAcknowledgements_ = lose;
}

void MessagingHub::setAppKeys(const QStringList& keys)
{
    std::lock_guard lock(mutex_);
    appKeys_ = keys;
}

void MessagingHub::setConfiguredAppKey(const QString& key)
{
    std::lock_guard lock(mutex_);
    configuredAppKey_ = key;
}

// Once a list is set it replaces the configured key altogether, so an empty list accepts nothing.
// An empty key is refused even while the configured key is still empty.
bool MessagingHub::acceptsAppKey(const QString& key) const
{
    std::lock_guard lock(mutex_);
    return !key.isEmpty() && (appKeys_ ? appKeys_->contains(key) : key == configuredAppKey_);
}

QStringList MessagingHub::connectTokens() const
{
    std::lock_guard lock(mutex_);
    return connectTokens_;
}

int MessagingHub::refusedConnects() const
{
    std::lock_guard lock(mutex_);
    return refusedConnects_;
}

// Reads online_ rather than connections_, which only the hub's thread may touch.
bool MessagingHub::isOnline(const QString& userId) const
{
    std::lock_guard lock(mutex_);
    return online_.contains(userId);
}

int MessagingHub::logoutCount(const QString& userId) const
{
    std::lock_guard lock(mutex_);
    return logouts_.value(userId);
}

int MessagingHub::pendingCount(const QString& userId) const
{
    return store_.value("SELECT COUNT(*) FROM hub_messages WHERE user_id = ?", {userId}).toInt();
}

// A record of everything sent since this hub was made, including messages already acknowledged;
// unlike the pending ones it is held only in memory.
QList<HubMessage> MessagingHub::sent(const QString& userId) const
{
    std::lock_guard lock(mutex_);
    return sent_.value(userId);
}
