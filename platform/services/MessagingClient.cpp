/*
 * Keeps a connection to the messaging service and turns the lines it delivers into typed messages.
 * The transport lives on a thread of its own; connection calls hop there through onClientThread,
 * and the reconnect fields are used there without a lock. Settings shared with other threads are
 * guarded by mutex_, while delegateCall_ is held around calls to a delegate. An incoming message
 * is decoded, counted, given to the delegate, acknowledged, shown if need be and then posted. A
 * dropped connection is retried until wanted_ changes.
 */
#include "platform/services/MessagingClient.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/MessagingTransport.h"
#include "platform/services/UnknownMessageContent.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace {
// Lets the static shutDown reach the object that shared() made.
MessagingClient* theClient = nullptr;
}

QString MessagingClient::receivedMessageNotification()
{
    return QStringLiteral("MessagingClientDidReceiveMessageNotification");
}

MessagingClient& MessagingClient::shared()
{
    static MessagingClient* client = [] {
        theClient = new MessagingClient;
        // Runs while the QCoreApplication is being destroyed, so the client's thread is stopped
        // before static objects go.
        qAddPostRoutine(&MessagingClient::shutDown);
        return theClient;
    }();
    return *client;
}

MessagingClient::MessagingClient()
{
    // Made here, on the main thread, so that posts from the client's thread queue to main.
    NotificationCenter::shared();
    qRegisterMetaType<MessagingMessage>();
    thread_.setObjectName("messaging-client");
    // Made without a parent, since Qt does not move an object that has one to another thread.
    transport_ = new MessagingTransport;
    transport_->moveToThread(&thread_);
    thread_.start();
}

MessagingClient::~MessagingClient()
{
    MessagingTransport* transport = transport_;
    // The transport has to be deleted on the thread it lives on, and before quit(), because a task
    // queued after the event loop ends would not run. Waiting makes sure it is gone before the
    // thread is stopped.
    onClientThread([transport]() { delete transport; }, true);
    thread_.quit();
    thread_.wait();
}

void MessagingClient::shutDown()
{
    delete theClient;
    theClient = nullptr;
}

void MessagingClient::onClientThread(std::function<void()> task, bool wait)
{
    // A blocking call queued to the thread's own loop would wait for itself forever. On the client
    // thread the task therefore runs at once, before the caller's next line, even when `wait` is
    // false.
    if (QThread::currentThread() == &thread_)
        return task();
    QMetaObject::invokeMethod(transport_, std::move(task), wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

void MessagingClient::initWithAppKey(const QString& appKey)
{
    QMutexLocker lock(&mutex_);
    appKey_ = appKey;
}

QString MessagingClient::appKey() const
{
    QMutexLocker lock(&mutex_);
    return appKey_;
}

void MessagingClient::registerMessageType(const QString& objectName, int persistentFlag, ContentFactory factory)
{
    QMutexLocker lock(&mutex_);
    types_.insert(objectName, {persistentFlag, std::move(factory)});
}

bool MessagingClient::isRegisteredType(const QString& objectName) const
{
    QMutexLocker lock(&mutex_);
    return types_.contains(objectName);
}

void MessagingClient::setReceiveMessageDelegate(MessagingReceiveDelegate* delegate)
{
    // Waits for a delegate call running on the client's thread, so after this returns the former
    // delegate is no longer being called. The order is delegateCall_ first, then mutex_, as
    // elsewhere in this class; the reverse could deadlock.
    QMutexLocker calls(&delegateCall_);
    QMutexLocker lock(&mutex_);
    receiveDelegate_.set(delegate);
}

void MessagingClient::setConnectionStatusDelegate(MessagingConnectionStatusDelegate* delegate)
{
    QMutexLocker calls(&delegateCall_);
    QMutexLocker lock(&mutex_);
    statusDelegate_.set(delegate);
}

MessagingReceiveDelegate* MessagingClient::receiveDelegate() const
{
    QMutexLocker lock(&mutex_);
    return receiveDelegate_.get();
}

MessagingConnectionStatusDelegate* MessagingClient::statusDelegate() const
{
    QMutexLocker lock(&mutex_);
    return statusDelegate_.get();
}

void MessagingClient::setAcceptsUnknownMessageTypes(bool accept)
{
    QMutexLocker lock(&mutex_);
    acceptsUnknown_ = accept;
}

void MessagingClient::reportStatus(int status)
{
    // Stored before the delegate is told, so the stored status already matches what it hears.
    status_ = status;
    QMutexLocker calls(&delegateCall_);
    if (MessagingConnectionStatusDelegate* delegate = statusDelegate())
        delegate->onConnectionStatusChanged(status);
}

void MessagingClient::connectWithToken(const QString& token, ConnectSuccess success, ConnectError error,
                                       TokenRejected tokenIncorrect)
{
    onClientThread([this, token, success, error, tokenIncorrect]() {
        // Makes reconnects planned for an earlier connection void: they compare the number they
        // captured with this one.
        ++wanted_;
        reconnectDelayMs_ = firstReconnectDelayMs;
        reconnectToken_ = token;
        // Kept for later reconnects, so `success` runs again each time a lost connection is
        // restored. The two failure callbacks serve this first attempt only.
        reconnectSuccess_ = success;
        open(success, error, tokenIncorrect);
    });
}

void MessagingClient::open(const ConnectSuccess& success, const ConnectError& error,
                           const TokenRejected& tokenIncorrect)
{
    const QString key = appKey();
    // The dev server stands in for the messaging service too; it says where its hub listens.
    const QUrl navigation("http://" + Configuration::value("server/host") + "/messaging/navi");
    // Without an app key nothing is opened and the status does not change to Connecting.
    if (key.isEmpty()) {
        if (error)
            error(NotStarted);
        return;
    }
    reportStatus(Connecting);
    MessagingTransport::Events events;
    events.connected = [this, success](const QString& userId) {
        // A connection that came up ends the growing delays, so the next drop is retried soon
        // again.
        reconnectDelayMs_ = firstReconnectDelayMs;
        // Set before Connected is reported, so the delegate and `success` find the unread counts
        // of this account.
        unread_.setUser(userId);
        reportStatus(Connected);
        if (success)
            success(userId);
    };
    events.rejected = [this, tokenIncorrect]() {
        // Set directly, without telling the status delegate: the outcome goes to the callback,
        // which for a reconnect reports a status itself.
        status_ = Unconnected;
        if (tokenIncorrect)
            tokenIncorrect();
    };
    events.failed = [this, error](int code) {
        status_ = Unconnected;
        if (error)
            error(code);
    };
    events.message = [this](const QVariantMap& line) { handleMessage(line); };
    events.status = [this](int status) { reportStatus(status); };
    events.dropped = [this]() {
        reportStatus(NetworkUnavailable);
        scheduleReconnect();
    };
    // The token comes from the stored field, which serves first attempts and reconnects alike.
    transport_->open(navigation, key, reconnectToken_, std::move(events));
}

void MessagingClient::scheduleReconnect()
{
    // As the service's library does: a lost connection is tried again, later each time, until
    // it is back or the app disconnects. The service's navigation answers where it listens now.
    const quint64 wanted = wanted_;
    // This try uses the present delay and the next one twice that, up to lastReconnectDelayMs:
    // starting at d, the waits are d, 2d, 4d and so on.
    const qint64 delay = reconnectDelayMs_;
    reconnectDelayMs_ = std::min(reconnectDelayMs_ * 2, lastReconnectDelayMs);
    // The timer is set from the main thread, but the check goes back to the client's thread, where
    // wanted_ is changed. If 3 was captured and a disconnect has since made it 4, the timer does
    // nothing.
    Dispatch::main(this, [this, wanted, delay]() {
        Dispatch::after(delay, this, [this, wanted]() {
            onClientThread([this, wanted]() {
                if (wanted == wanted_)
                    reconnect();
            });
        });
    });
}

void MessagingClient::reconnect()
{
    // No one waits on these callbacks: a refusal goes out as the status a live connection would
    // get for a token no longer valid, which the app answers with a token of its own.
    open(
        reconnectSuccess_,
        [this](int) {
            // A failed try plans the next one, so retrying goes on by itself. A refused token does
            // not: it is only reported, and a new connectWithToken has to follow.
            reportStatus(NetworkUnavailable);
            scheduleReconnect();
        },
        [this]() { reportStatus(TokenIncorrect); });
}

void MessagingClient::disconnect()
{
    onClientThread([this]() {
        ++wanted_;
        // Read before the status is overwritten below. After a mere NetworkUnavailable this is
        // false, and the delegate hears nothing of the disconnect.
        const bool wasUp = status_ == Connected || status_ == Connecting;
        transport_->close(false, ConnectionCancelled);
        status_ = Unconnected;
        if (wasUp)
            reportStatus(Unconnected);
    });
}

void MessagingClient::acknowledge(const QString& messageUId)
{
    onClientThread([this, messageUId]() { transport_->acknowledge(messageUId); });
}

void MessagingClient::logout()
{
    onClientThread([this]() {
        // Stops planned reconnects, which would otherwise sign the old account in again.
        ++wanted_;
        transport_->close(true, ConnectionCancelled);
        // The next account must not see this one's counts.
        unread_.setUser(QString());
        reportStatus(SignedOut);
    });
}

void MessagingClient::handleMessage(const QVariantMap& line)
{
    const QString objectName = line.value("object_name").toString();
    const auto bytes = Crypto::base64Decode(line.value("content").toString().toLatin1());
    MessagingMessage message;
    message.targetId = line.value("target_id").toString();
    // Content that is not valid base64, or a line without a target, ends here: it is neither
    // counted, acknowledged nor passed on.
    if (!bytes || message.targetId.isEmpty())
        return;
    RegisteredType type;
    bool known = false;
    bool acceptsUnknown = false;
    {
        // The type is copied out under the lock, so the factory and the decoding run without it
        // and may themselves call methods that take mutex_.
        QMutexLocker lock(&mutex_);
        known = types_.contains(objectName);
        type = types_.value(objectName);
        acceptsUnknown = acceptsUnknown_;
    }
    // An unregistered type gets through only when the app accepts unknown ones; otherwise the line
    // is dropped, also without an acknowledgement.
    if (known)
        message.content = type.factory();
    else if (acceptsUnknown)
        message.content = std::make_shared<UnknownMessageContent>(objectName);
    else
        return;
    // Has to come before the delivery key, the digest and the sender's name are asked for, as a
    // content may take them from these bytes.
    message.content->decodeWithData(*bytes);
    message.senderUserId = line.value("sender_user_id").toString();
    message.objectName = objectName;
    message.messageDirection = MessagingMessage::Receive;
    message.messageUId = line.value("uid").toString();
    message.sentTime = line.value("sent_time").toLongLong();
    // A message delivered again (the app went before it acknowledged it, or the sender repeated
    // it) is counted once.
    if (known && (type.flag & IsCounted)) {
        // The content's own key wins over the service's id: key "k" arriving under ids "a" and "b"
        // counts once, whereas without a key the two ids count as two messages.
        const QString key = message.content->deliveryKey();
        unread_.incrementOnce(message.targetId, key.isEmpty() ? message.messageUId : key);
    }

    // A missing, unreadable or negative number becomes 0.
    const int left = std::max(0, line.value("left").toInt());
    {
        // The delegate is fetched under this lock and stays set until the block ends. The block
        // closes before the notification is posted, so the post does not hold up a change of
        // delegate.
        QMutexLocker calls(&delegateCall_);
        MessagingReceiveDelegate* delegate = receiveDelegate();
        if (delegate)
            delegate->onReceived(message, left);
        // Comes after onReceived, so the delegate has had the message first. A delegate that
        // acknowledges for itself has to call acknowledge() with the message's id.
        if (!delegate || !delegate->acknowledgesMessages())
            transport_->acknowledge(message.messageUId);
        const QString senderName = message.content->senderUserInfo ? message.content->senderUserInfo->name : QString();
        // A delegate that returns true has dealt with the notification, and the client shows none.
        if (!delegate || !delegate->onCustomLocalNotification(message, senderName))
            showOwnNotification(message);
    }
    NotificationCenter::shared().post(receivedMessageNotification(), QVariant::fromValue(message), {{"left", left}});
}

void MessagingClient::showOwnNotification(const MessagingMessage& message)
{
    // An empty digest, the default of MessageContent, means that the message shows no
    // notification.
    const QString digest = message.content->conversationDigest();
    if (digest.isEmpty())
        return;
    LocalNotification notification;
    notification.alertBody = digest;
    notification.userInfo = {{"rc", QVariantMap{{"fId", message.targetId}, {"oName", message.objectName}}}};
    // LocalNotificationCenter belongs to the main thread, while messages are handled on the
    // client's. The fire date is taken there, just before scheduling, so the notification is due
    // at once.
    Dispatch::main([notification]() mutable {
        notification.fireDate = Clock::current().now();
        LocalNotificationCenter::shared().scheduleLocalNotification(notification);
    });
}

int MessagingClient::getUnreadCount(int conversationType, const QString& targetId)
{
    // Only private conversations are counted; -1 sets other types apart from a conversation with
    // nothing unread.
    if (conversationType != MessagingMessage::Private)
        return -1;
    return unread_.count(targetId);
}

bool MessagingClient::clearMessagesUnreadStatus(int conversationType, const QString& targetId)
{
    if (conversationType != MessagingMessage::Private)
        return false;
    return unread_.clear(targetId);
}

// Other conversation types are ignored without a word to the caller.
void MessagingClient::limitUnreadCount(int conversationType, const QString& targetId, int most)
{
    if (conversationType == MessagingMessage::Private)
        unread_.lowerTo(targetId, most);
}

void MessagingClient::setUnreadCountForTesting(const QString& targetId, int count)
{
    unread_.setCount(targetId, count);
}

void MessagingClient::recordLocalNotificationEvent(const LocalNotification& notification)
{
    QMutexLocker lock(&mutex_);
    // Kept in memory in the order reported; "kind" tells local from remote entries.
    notificationEvents_.append(
        {{"kind", "local"}, {"alertBody", notification.alertBody}, {"userInfo", notification.userInfo}});
}

void MessagingClient::recordRemoteNotificationEvent(const QVariantMap& userInfo)
{
    QMutexLocker lock(&mutex_);
    notificationEvents_.append({{"kind", "remote"}, {"userInfo", userInfo}});
}

QList<QVariantMap> MessagingClient::recordedNotificationEvents() const
{
    QMutexLocker lock(&mutex_);
    return notificationEvents_;
}

void MessagingClient::setDeviceToken(const QString& hexToken)
{
    QMutexLocker lock(&mutex_);
    deviceToken_ = hexToken;
}

QString MessagingClient::deviceToken() const
{
    QMutexLocker lock(&mutex_);
    return deviceToken_;
}

void MessagingClient::resetForTesting()
{
    MessagingClient& client = shared();
    // Done before the locks are taken: this waits for the client's thread, which may itself be
    // waiting for one of them, so holding them here could deadlock. The raised wanted_ also voids
    // reconnects already planned.
    client.onClientThread(
        [&client]() {
            ++client.wanted_;
            client.transport_->abandon();
        },
        true);
    QMutexLocker calls(&client.delegateCall_);
    QMutexLocker lock(&client.mutex_);
    client.status_ = Unconnected;
    client.appKey_.clear();
    client.deviceToken_.clear();
    client.types_.clear();
    client.acceptsUnknown_ = false;
    client.receiveDelegate_.set(nullptr);
    client.statusDelegate_.set(nullptr);
    client.notificationEvents_.clear();
}
