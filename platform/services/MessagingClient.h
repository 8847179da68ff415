#pragma once

#include "platform/services/LocalNotificationCenter.h"
#include "platform/services/MessagingConnectionStatusDelegate.h"
#include "platform/services/MessagingMessage.h"
#include "platform/services/MessagingReceiveDelegate.h"
#include "platform/services/MessagingUnreadStore.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QRecursiveMutex>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

class MessagingTransport;

// The instant-messaging client, used as a push and notice channel. It runs on its own thread,
// as the service's client library does: connect callbacks, received messages, the per-message
// notification and connection-status changes all start there, and whoever touches the UI or
// app state must move to the main thread first. The service it reaches is the dev server's
// messaging hub, found through the app server's host. Unread counts of counted message types
// are kept per target in the sandbox.
class MessagingClient : public QObject {
    Q_OBJECT
public:
    enum ConnectionStatus {
        Connected = 0,
        NetworkUnavailable = 1,
        KickedOfflineByOtherClient = 6,
        Connecting = 10,
        Unconnected = 11,
        SignedOut = 12,
        TokenIncorrect = 31004,
    };
    enum ErrorCode {
        ServerUnreachable = 30002,
        ConnectTimeout = 30003,
        ConnectionCancelled = 30011,
        AppKeyRejected = 31002,
        NotStarted = 33001,
    };
    // Persistence flags of a message type: stored by the client, and counted as unread.
    enum PersistentFlag { None = 0, IsPersisted = 1, IsCounted = 2 };

    using ContentFactory = std::function<std::shared_ptr<MessageContent>()>;
    // A lost connection is tried again after 1 s, then after twice the last wait, up to 32 s.
    static constexpr qint64 firstReconnectDelayMs = 1000;
    static constexpr qint64 lastReconnectDelayMs = 32000;

    using ConnectSuccess = std::function<void(const QString& userId)>;
    using ConnectError = std::function<void(int code)>;
    using TokenRejected = std::function<void()>;

    // Posted (from the client's thread, so delivered queued on the main thread) after the
    // receive callback of every received message; object: the MessagingMessage, user info "left".
    static QString receivedMessageNotification();

    static MessagingClient& shared();
    ~MessagingClient() override;

    void initWithAppKey(const QString& appKey);
    QString appKey() const;

    void registerMessageType(const QString& objectName, int persistentFlag, ContentFactory factory);
    template <class T> void registerMessageType()
    {
        registerMessageType(T::getObjectName(), T::persistentFlag(), [] { return std::make_shared<T>(); });
    }
    bool isRegisteredType(const QString& objectName) const;

    // The delegates are not owned; a delegate that is a QObject is dropped when it is destroyed.
    // Once a set returns, the delegate it replaced is not called again and no call of it is
    // still under way on the client's thread, so its owner may destroy it.
    void setReceiveMessageDelegate(MessagingReceiveDelegate* delegate);
    void setConnectionStatusDelegate(MessagingConnectionStatusDelegate* delegate);
    // Report messages of unregistered types (as UnknownMessageContent) instead of dropping them.
    void setAcceptsUnknownMessageTypes(bool accept);

    // Exactly one callback runs, on the client's thread. A connection lost later is made again
    // by the client itself with the same token: `success` runs once more when it is back, and a
    // refused token is reported as the status TokenIncorrect.
    void connectWithToken(const QString& token, ConnectSuccess success, ConnectError error,
                          TokenRejected tokenIncorrect);
    void disconnect();
    // The app has kept the message with this service id: it is not delivered again. Any thread.
    void acknowledge(const QString& messageUId);
    // Disconnects and asks the service to forget this device.
    void logout();
    int connectionStatus() const { return status_; }

    int getUnreadCount(int conversationType, const QString& targetId);
    bool clearMessagesUnreadStatus(int conversationType, const QString& targetId);
    // The unread count of a conversation brought down to `most` when it is above.
    void limitUnreadCount(int conversationType, const QString& targetId, int most);

    void recordLocalNotificationEvent(const LocalNotification& notification);
    void recordRemoteNotificationEvent(const QVariantMap& userInfo);
    // What the app told the client about tapped notifications: {"kind": "local"|"remote", ...}.
    QList<QVariantMap> recordedNotificationEvents() const;
    void setDeviceToken(const QString& hexToken);
    QString deviceToken() const;

    QThread* clientThread() { return &thread_; }

    // Tests: a count as the client would report it (for example -1).
    void setUnreadCountForTesting(const QString& targetId, int count);
    // The file of the connected account's unread counts.
    QString unreadStorePath() { return unread_.path(); }
    // Tests: closes the connection and forgets key, types, delegates and records. Blocks until
    // the client's thread has let go of the connection.
    static void resetForTesting();

private:
    struct RegisteredType {
        int flag = None;
        ContentFactory factory;
    };
    // A delegate that goes away with its QObject, when it is one.
    template <class T> struct Guarded {
        T* delegate = nullptr;
        QPointer<QObject> guard;
        bool guarded = false;
        void set(T* d)
        {
            delegate = d;
            guard = dynamic_cast<QObject*>(d);
            guarded = guard != nullptr;
        }
        T* get() const { return guarded && !guard ? nullptr : delegate; }
    };

    MessagingClient();
    static void shutDown();
    // Runs `task` on the client's thread (at once when already there; `wait` blocks until done).
    void onClientThread(std::function<void()> task, bool wait = false);
    // Client thread only: one attempt with the token kept for reconnecting.
    void open(const ConnectSuccess& success, const ConnectError& error, const TokenRejected& tokenIncorrect);
    void scheduleReconnect();
    void reconnect();
    void handleMessage(const QVariantMap& line);
    void reportStatus(int status);
    void showOwnNotification(const MessagingMessage& message);
    MessagingReceiveDelegate* receiveDelegate() const;
    MessagingConnectionStatusDelegate* statusDelegate() const;

    QThread thread_;
    MessagingTransport* transport_ = nullptr;
    MessagingUnreadStore unread_;
    std::atomic<int> status_{Unconnected};
    // Client thread only: the connection the app asked for last (a disconnect, a logout or a new
    // connect moves on, which stops a pending reconnect), its token and the next wait.
    quint64 wanted_ = 0;
    QString reconnectToken_;
    ConnectSuccess reconnectSuccess_;
    qint64 reconnectDelayMs_ = firstReconnectDelayMs;

    // Held on the client's thread while a delegate is called and by every change of delegate:
    // the client's thread may otherwise take a delegate just before the main thread destroys it
    // and call it (and post to it) half destroyed. A delegate may change delegates in its call.
    QRecursiveMutex delegateCall_;
    mutable QMutex mutex_;
    QString appKey_;
    QString deviceToken_;
    QHash<QString, RegisteredType> types_;
    bool acceptsUnknown_ = false;
    Guarded<MessagingReceiveDelegate> receiveDelegate_;
    Guarded<MessagingConnectionStatusDelegate> statusDelegate_;
    QList<QVariantMap> notificationEvents_;
};
