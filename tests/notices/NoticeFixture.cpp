#include "tests/notices/NoticeFixture.h"

#include "core/notices/CountedNoticeMessage.h"
#include "core/notices/NoticeConnection.h"
#include "core/notices/NoticeInbox.h"
#include "core/notices/UncountedNoticeMessage.h"
#include "core/session/Session.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/HttpClient.h"
#include "platform/services/ApplicationIconBadge.h"
#include "platform/services/LocalNotificationCenter.h"
#include "platform/services/MessagingClient.h"
#include "platform/services/PushRegistry.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QNetworkReply>
#include <QThread>

RecordingMessagingDelegate::RecordingMessagingDelegate()
{
    NotificationCenter::shared().addObserver(this, MessagingClient::receivedMessageNotification(),
                                             [this](const Notification& note) {
                                                 append("notified:" + note.object.value<MessagingMessage>().messageUId);
                                             });
}

void RecordingMessagingDelegate::append(const QString& entry)
{
    QMutexLocker lock(&mutex_);
    log_.append(entry);
}

void RecordingMessagingDelegate::onReceived(const MessagingMessage& message, int left)
{
    {
        QMutexLocker lock(&mutex_);
        offMain_ = offMain_ && QThread::currentThread() != qApp->thread();
        lefts_.append(left);
        messages_.append(message);
    }
    append("received:" + message.messageUId);
    Dispatch::main(this, [this, message]() {
        NoticeInbox::receiveMessage(message);
        append("handled:" + message.messageUId);
    });
}

bool RecordingMessagingDelegate::onCustomLocalNotification(const MessagingMessage&, const QString&)
{
    return true;
}

void RecordingMessagingDelegate::onConnectionStatusChanged(int status)
{
    QMutexLocker lock(&mutex_);
    offMain_ = offMain_ && QThread::currentThread() != qApp->thread();
    statuses_.append(status);
}

QStringList RecordingMessagingDelegate::log() const
{
    QMutexLocker lock(&mutex_);
    return log_;
}

QList<int> RecordingMessagingDelegate::statuses() const
{
    QMutexLocker lock(&mutex_);
    return statuses_;
}

QList<int> RecordingMessagingDelegate::lefts() const
{
    QMutexLocker lock(&mutex_);
    return lefts_;
}

bool RecordingMessagingDelegate::allCallsOffMainThread() const
{
    QMutexLocker lock(&mutex_);
    return offMain_;
}

QList<MessagingMessage> RecordingMessagingDelegate::messages() const
{
    QMutexLocker lock(&mutex_);
    return messages_;
}

NoticeFixture::NoticeFixture()
{
    MessagingClient::resetForTesting();
    LocalNotificationCenter::shared().resetForTesting();
    PushRegistry::shared().resetForTesting();
    ApplicationIconBadge::shared().setApplicationIconBadgeNumber(0);
    MessagingClient& client = MessagingClient::shared();
    client.initWithAppKey(Configuration::value("messaging/app_key"));
    client.registerMessageType<CountedNoticeMessage>();
    client.registerMessageType<UncountedNoticeMessage>();
    client.setReceiveMessageDelegate(&delegate);
    client.setConnectionStatusDelegate(&delegate);
    client.setAcceptsUnknownMessageTypes(true);
}

NoticeFixture::~NoticeFixture()
{
    harness.settle();
    MessagingClient::resetForTesting();
    LocalNotificationCenter::shared().resetForTesting();
    PushRegistry::shared().resetForTesting();
}

bool NoticeFixture::signInAndConnect(const QString& mobile)
{
    harness.signIn(mobile);
    NoticeConnection::installSessionHooks();
    Session::shared().connectMessaging();
    const QString id = server().data().userWhere("mobile_number", mobile)->value("user_id").toString();
    return harness.waitFor([&]() { return hub().isOnline(id) && Session::shared().sessionModel().rong_user_id == id; });
}

bool NoticeFixture::waitHandled(int count)
{
    return harness.waitFor([&]() {
        int handled = 0;
        int notified = 0;
        for (const QString& entry : delegate.log()) {
            handled += entry.startsWith("handled:");
            notified += entry.startsWith("notified:");
        }
        return handled >= count && notified >= count;
    }) && (harness.settle(), true);
}

bool NoticeFixture::waitForRequests(const QString& command, int count)
{
    // The server records a request before it answers: wait for the answers to be handled too.
    const bool done = harness.waitFor([&]() {
        if (server().count(command) < count)
            return false;
        for (const QNetworkReply* reply : HttpClient::shared().manager().findChildren<QNetworkReply*>())
            if (!reply->isFinished())
                return false;
        return true;
    });
    harness.settle();
    return done;
}
