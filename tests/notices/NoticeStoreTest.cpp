#include "core/notices/NoticeKinds.h"
#include "core/notices/NoticeReadState.h"
#include "core/notices/NoticeStore.h"
#include "core/session/AppFilePaths.h"
#include "core/session/LastReadStamps.h"
#include "core/session/Session.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/MessagingClient.h"
#include "platform/ui/AlertCenter.h"
#include "tests/notices/NoticeFixture.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTest>

// The notice store, marking a kind read and deleting one pushed message.
class NoticeStoreTest : public QObject {
    Q_OBJECT

    static void store(const QString& kind, const QString& msgId)
    {
        NoticeStore::append(kind, {{"msg_id", msgId}, {"sender_name", "林教练"}, {"extra_key", "x"}});
    }
    static QStringList msgIds(const QString& kind)
    {
        QStringList ids;
        for (const auto& record : NoticeStore::notices(kind))
            ids << record.msg_id.text();
        return ids;
    }
    static QString alertText()
    {
        const auto alerts = AlertCenter::shared().visible();
        return alerts.isEmpty() ? QString() : alerts.last().message;
    }

private Q_SLOTS:
    void noticesAreKeptPerKindInOrder()
    {
        NoticeFixture f;
        for (const char* id : {"1", "2", "3"})
            store(NoticeKinds::comment, id);
        store(NoticeKinds::gift, "4");
        QCOMPARE(msgIds(NoticeKinds::comment), (QStringList{"1", "2", "3"}));
        QCOMPARE(msgIds(NoticeKinds::gift), QStringList{"4"});
        QCOMPARE(NoticeStore::notices(NoticeKinds::comment)[0].sender_name.text(), QStringLiteral("林教练"));
        // The recount is queued behind the current work, once per notice.
        QCOMPARE(NotificationCenter::shared().postCount("PUSHNOTIFICATion"), 0);
        f.harness.settle();
        QCOMPARE(NotificationCenter::shared().postCount("PUSHNOTIFICATion"), 4);
    }

    void unreadableStoreStartsAfresh()
    {
        NoticeFixture f;
        QSaveFile garbage(AppFilePaths::noticeStore());
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("not a property list");
        QVERIFY(garbage.commit());
        QVERIFY(NoticeStore::kinds().isEmpty());
        store(NoticeKinds::atMe, "8");
        QCOMPARE(NoticeStore::kinds(), QStringList{NoticeKinds::atMe});
    }

    void markingAKindReadTellsServerClientAndStore()
    {
        NoticeFixture f;
        f.harness.signIn();
        for (const char* id : {"1", "2", "3"})
            store(NoticeKinds::comment, id);
        store(NoticeKinds::gift, "4");
        MessagingClient& client = MessagingClient::shared();
        client.setUnreadCountForTesting(NoticeKinds::comment, 3);
        client.setUnreadCountForTesting(NoticeKinds::gift, 1);
        const QString before = QString::number(Clock::current().nowMs());
        f.harness.advance(5000);

        NoticeReadState::markKindRead(NoticeKinds::comment);
        QVERIFY(f.waitForRequests("setpushedmsgstatebytime", 1));
        const QVariantMap info = f.server().last("setpushedmsgstatebytime")->envelope.value("info").toMap();
        QCOMPARE(info.value("msg_command").toString(), NoticeKinds::comment);
        QCOMPARE(info.value("msg_state").toString(), QStringLiteral("20"));
        // No stamp was kept yet: the server hears "now".
        QCOMPARE(info.value("time_millis").toString(), QString::number(Clock::current().nowMs()));
        QVERIFY(info.value("time_millis").toString() != before);
        QCOMPARE(LastReadStamps::stored(NoticeKinds::comment), QString::number(Clock::current().nowMs()));

        QCOMPARE(client.getUnreadCount(MessagingMessage::Private, NoticeKinds::comment), 0);
        QCOMPARE(client.getUnreadCount(MessagingMessage::Private, NoticeKinds::gift), 1);
        QCOMPARE(NoticeStore::kinds(), QStringList{NoticeKinds::gift});
        QCOMPARE(msgIds(NoticeKinds::gift), QStringList{"4"});

        // The next mark sends the kept stamp.
        f.harness.advance(60000);
        const QString kept = LastReadStamps::stored(NoticeKinds::comment);
        NoticeReadState::markKindReadOnServer(NoticeKinds::comment);
        QVERIFY(f.waitForRequests("setpushedmsgstatebytime", 2));
        QCOMPARE(
            f.server().last("setpushedmsgstatebytime")->envelope.value("info").toMap().value("time_millis").toString(),
            kept);
    }

    void markingAKindTheStoreLacksLeavesTheFile()
    {
        NoticeFixture f;
        f.harness.signIn();
        store(NoticeKinds::gift, "4");
        const QDateTime written = QFileInfo(AppFilePaths::noticeStore()).lastModified();
        const QByteArray bytes = [] {
            QFile file(AppFilePaths::noticeStore());
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        NoticeReadState::markKindRead(NoticeKinds::atMe);
        QVERIFY(f.waitForRequests("setpushedmsgstatebytime", 1));
        QCOMPARE(QFileInfo(AppFilePaths::noticeStore()).lastModified(), written);
        QFile file(AppFilePaths::noticeStore());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
    }

    void refusedMarkShowsTheServersText()
    {
        NoticeFixture f;
        f.harness.signIn();
        f.server().overrideCommand("setpushedmsgstatebytime",
                                   [](const QVariantMap&) { return CommandReply::fail("操作失败"); });
        NoticeReadState::markKindReadOnServer(NoticeKinds::atMe);
        QVERIFY(f.waitForRequests("setpushedmsgstatebytime", 1));
        QCOMPARE(alertText(), QStringLiteral("操作失败"));
        QVERIFY(LastReadStamps::stored(NoticeKinds::atMe).isEmpty());
    }

    void deletingOnePushedMessage_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("alert");
        QTest::newRow("deleted") << ""
                                 << "success"
                                 << "";
        QTest::newRow("refused") << "status 3"
                                 << "failure:消息不存在"
                                 << "消息不存在";
        QTest::newRow("transport failure") << "http 500"
                                           << "failure:服务器出错（500）。"
                                           << "您的网络不给力,请检测网络";
    }

    void deletingOnePushedMessage()
    {
        QFETCH(QString, fault);
        QFETCH(QString, outcome);
        QFETCH(QString, alert);
        NoticeFixture f;
        f.harness.signIn();
        if (fault == QLatin1String("status 3"))
            f.server().overrideCommand("setpushedmsgstate",
                                       [](const QVariantMap&) { return CommandReply::fail("消息不存在", "3"); });
        if (fault == QLatin1String("http 500"))
            f.server().failCommand("setpushedmsgstate", 500);
        ReceivedNoticeModel pushed;
        // One of the notices the server keeps for the signed-in sample user.
        pushed.msg_id = "80001";
        QString result;
        NoticeReadState::deletePushedNotice(
            pushed, [&](const QVariantMap&) { result = "success"; },
            [&](const QString& error) { result = "failure:" + error; });
        QVERIFY(f.waitForRequests("setpushedmsgstate", 1));
        QCOMPARE(result, outcome);
        QCOMPARE(alertText(), alert);
        const QVariantList pushMsg =
            f.server().last("setpushedmsgstate")->envelope.value("info").toMap().value("push_msg").toList();
        QCOMPARE(pushMsg, (QVariantList{QVariantMap{{"msg_id", "80001"}, {"msg_state", "-1"}}}));
    }
};

LUMEKO_TEST(NoticeStoreTest)
#include "NoticeStoreTest.moc"
