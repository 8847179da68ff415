#include "core/app/AppDelegate.h"
#include "core/notices/CountedNoticeMessage.h"
#include "core/notices/NoticeConnection.h"
#include "core/notices/NoticeKinds.h"
#include "core/notices/NoticeStore.h"
#include "core/notices/UncountedNoticeMessage.h"
#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/services/MessagingClient.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/transport/MessagingHub.h"
#include "tools/devserver/world/SampleNotices.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QTextStream>

namespace {
const QString fanUserId = QStringLiteral("10001");
constexpr int killRounds = 12;
constexpr int noticesPerBurst = 30;

// The child: the app's notice road on the home's signed-in session, against the server at
// the given host, until it is killed. It says "got" for each message that reaches the app.
int noticeReceiver(const QStringList& arguments)
{
    Sandbox::setRoot(arguments.value(0));
    for (const char* key : {"server/host", "server/web_host", "server/upload_host"})
        Configuration::setOverride(key, arguments.value(1));
    AppDelegate app;
    MessagingClient& client = MessagingClient::shared();
    client.initWithAppKey(Configuration::value("messaging/app_key"));
    NoticeConnection::installSessionHooks();
    client.registerMessageType<CountedNoticeMessage>();
    client.registerMessageType<UncountedNoticeMessage>();
    client.setReceiveMessageDelegate(&app);
    QTextStream out(stdout);
    NotificationCenter::shared().addObserver(&app, MessagingClient::receivedMessageNotification(),
                                             [&out](const Notification&) { out << "got" << Qt::endl; });
    Session::shared().restoreSession();
    Session::shared().connectMessaging();
    return QCoreApplication::exec();
}
const int receiverRegistered = TestRegistry::addChild("notice-receiver", noticeReceiver);

// The "msg_id"s of the comments in the store's file.
QStringList storedComments()
{
    QStringList kept;
    const auto tree = Archive::read(AppFilePaths::noticeStore());
    for (const QVariant& record : tree ? tree->toMap().value(NoticeKinds::comment).toList() : QVariantList())
        kept.append(record.toMap().value("msg_id").toString());
    return kept;
}

// The unread count of comments in the account's counts file.
int unreadCommentsOnDisk(const QString& home)
{
    const QStringList files = QDir(home + "/Library/Messaging").entryList({"unread-*.plist"}, QDir::Files);
    if (files.size() != 1)
        return -1;
    const auto tree = Archive::read(home + "/Library/Messaging/" + files.first());
    return tree ? tree->toMap().value(NoticeKinds::comment, -1).toInt() : -1;
}
}

// The app killed again and again while bursts of notices come in: every notice the server sent
// ends up in the app's store once, and is counted once.
class NoticeDeliveryKillTest : public QObject {
    Q_OBJECT

    static bool startChild(QProcess& child, TestHarness& harness)
    {
        child.start(QCoreApplication::applicationFilePath(),
                    {"--child", "notice-receiver", harness.home(), harness.server().host()});
        return child.waitForStarted();
    }

    // Reads the child's "got" lines until `count` of them came; false when it ended first.
    static bool waitForGot(QProcess& child, int count)
    {
        int got = 0;
        for (;;) {
            while (child.canReadLine())
                if (QString::fromUtf8(child.readLine()).trimmed() == QLatin1String("got") && ++got >= count)
                    return true;
            if (!child.waitForReadyRead(-1))
                return false;
        }
    }

private Q_SLOTS:
    void noNoticeIsLostOrKeptTwiceOverKills()
    {
        TestHarness harness;
        harness.signIn();
        DevServer& server = harness.server();
        MessagingHub& hub = server.messaging();
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);
        QStringList sent;
        for (int round = 0; round < killRounds; ++round) {
            QProcess child;
            QVERIFY(startChild(child, harness));
            QVERIFY(harness.waitFor([&]() { return hub.isOnline(fanUserId); }, 60000));
            for (int i = 0; i < noticesPerBurst; ++i) {
                const QString msgId = QStringLiteral("kill-%1-%2").arg(round).arg(i);
                hub.send(fanUserId,
                         SampleNotices::message(server.data(), NoticeKinds::comment, fanUserId,
                                                server.host() + "/media", msgId));
                sent.append(msgId);
            }
            if (round % 4 == 3) {
                // Killed once the whole burst is stored, before the hub heard of it: all of it
                // comes again.
                hub.setLosesAcknowledgements(true);
                QVERIFY(harness.waitFor([&]() { return storedComments().size() >= sent.size(); }, 60000));
            } else {
                // Killed somewhere in the burst: some notices reached the app, some are being
                // written, some are still on the way.
                QVERIFY(waitForGot(child, 1 + int(random.bounded(noticesPerBurst))));
            }
            child.kill();
            QVERIFY(child.waitForFinished(-1));
            QVERIFY(harness.waitFor([&]() { return !hub.isOnline(fanUserId); }, 60000));
            hub.setLosesAcknowledgements(false);
        }
        // A last run that is left to finish.
        QProcess child;
        QVERIFY(startChild(child, harness));
        QVERIFY(harness.waitFor([&]() { return hub.pendingCount(fanUserId) == 0; }, 120000));
        child.kill();
        QVERIFY(child.waitForFinished(-1));

        const QStringList kept = storedComments();
        QCOMPARE(kept.size(), sent.size());
        QCOMPARE(QSet<QString>(kept.begin(), kept.end()), QSet<QString>(sent.begin(), sent.end()));
        QCOMPARE(unreadCommentsOnDisk(harness.home()), int(sent.size()));
    }
};

LUMEKO_TEST(NoticeDeliveryKillTest)
#include "NoticeDeliveryKillTest.moc"
