#pragma once

#include "platform/services/MessagingConnectionStatusDelegate.h"
#include "platform/services/MessagingReceiveDelegate.h"
#include "tests/support/TestHarness.h"
#include "tools/devserver/transport/MessagingHub.h"

#include <QMutex>
#include <QObject>
#include <QStringList>

// Stands where the app delegate will: the messaging client's receive and status delegate,
// moving every message to the main thread and into the notice inbox, as the app does. It
// records what it was told, and on which thread.
class RecordingMessagingDelegate : public QObject,
                                   public MessagingReceiveDelegate,
                                   public MessagingConnectionStatusDelegate {
    Q_OBJECT
public:
    RecordingMessagingDelegate();

    void onReceived(const MessagingMessage& message, int left) override;
    bool onCustomLocalNotification(const MessagingMessage& message, const QString& senderName) override;
    void onConnectionStatusChanged(int status) override;

    // "received:<uid>" (client thread), "handled:<uid>" (main, after the inbox),
    // "notified:<uid>" (main, the client's per-message notification), in order.
    QStringList log() const;
    QList<int> statuses() const;
    QList<int> lefts() const;
    bool allCallsOffMainThread() const;
    QList<MessagingMessage> messages() const;

private:
    void append(const QString& entry);
    mutable QMutex mutex_;
    QStringList log_;
    QList<int> statuses_;
    QList<int> lefts_;
    QList<MessagingMessage> messages_;
    bool offMain_ = true;
};

// A fresh app as far as notices go: the harness (sandbox, clock, dev server, session), the
// messaging client started with its app key, both custom types registered and the recording
// delegate installed; local notifications, push registration, the icon badge and the screen
// factories reset.
class NoticeFixture {
public:
    NoticeFixture();
    ~NoticeFixture();

    TestHarness harness;
    RecordingMessagingDelegate delegate;

    DevServer& server() { return harness.server(); }
    MessagingHub& hub() { return harness.server().messaging(); }

    // Signs the sample user in, plugs the connection into the session and connects.
    bool signInAndConnect(const QString& mobile = QStringLiteral("13800138000"));
    // Waits until the inbox has handled `count` messages in all.
    bool waitHandled(int count);
    // Waits until both the request and its main-thread effects are done.
    bool waitForRequests(const QString& command, int count);

    static QString userId() { return QStringLiteral("10001"); }
};
