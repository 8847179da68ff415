#include "core/notices/NoticeKinds.h"
#include "core/notices/NoticeReadState.h"
#include "core/notices/NoticeStore.h"
#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/MessagingClient.h"
#include "tests/notices/NoticeFixture.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/NoticeCommands.h"
#include "tools/devserver/world/SampleNotices.h"

#include <QFile>
#include <QTest>

// Notices sent by the dev server, received, decoded, stored and counted, as the app delegate
// will hand them to the inbox.
class NoticeReceiveTest : public QObject {
    Q_OBJECT

    static int unread(const QString& kind)
    {
        return MessagingClient::shared().getUnreadCount(MessagingMessage::Private, kind);
    }
    static int posts() { return NotificationCenter::shared().postCount("PUSHNOTIFICATion"); }
    static QString storedMac() { return UserDefaults::shared().stringForKey("rong_mac"); }

    static void sendRaw(NoticeFixture& f, const QString& sender, const std::optional<QString>& extra)
    {
        f.hub().send(NoticeFixture::userId(), {sender, "KM:TxtMsg", SampleNotices::content("通知", extra), {}});
    }

    // What a well-formed notice of `kind` carries as its "extra".
    static QString validExtra(NoticeFixture& f, const QString& kind)
    {
        const QVariantMap payload = SampleNotices::payload(f.server().data(), kind, NoticeFixture::userId(), "m");
        return SampleNotices::envelope(payload, SampleNotices::macFor(NoticeFixture::userId()), "60001");
    }

    static void expectNothingChanged(NoticeFixture& f)
    {
        QVERIFY(f.waitHandled(1));
        QCOMPARE(posts(), 0);
        QVERIFY(!QFile::exists(AppFilePaths::noticeStore()));
        QVERIFY(!UserDefaults::shared().hasKey("rong_mac"));
    }

private Q_SLOTS:
    void eachKindArrivesDecodedAndStoredInOrder_data()
    {
        QTest::addColumn<QString>("kind");
        for (const QString& kind : NoticeKinds::all())
            if (kind != NoticeKinds::videoKind)
                QTest::newRow(kind.toUtf8()) << kind;
    }

    void eachKindArrivesDecodedAndStoredInOrder()
    {
        QFETCH(QString, kind);
        NoticeFixture f;
        QVERIFY(f.signInAndConnect());
        NotificationCenter::shared().clearPosted();
        const QString first = NoticeCommands::sendNotice(f.server(), NoticeFixture::userId(), kind);
        const QString second = NoticeCommands::sendNotice(f.server(), NoticeFixture::userId(), kind);
        QVERIFY(f.waitHandled(2));

        const auto stored = NoticeStore::notices(kind);
        QCOMPARE(stored.size(), size_t(2));
        QCOMPARE(stored[0].msg_id.text(), first);
        QCOMPARE(stored[1].msg_id.text(), second);
        const QVariantMap data =
            SampleNotices::payload(f.server().data(), kind, NoticeFixture::userId(), f.server().host() + "/media")
                .value("data")
                .toMap();
        for (auto it = data.begin(); it != data.end(); ++it)
            QCOMPARE(stored[1].valueForKey(it.key()).text(), it.value().toString());
        QCOMPARE(NoticeStore::kinds(), QStringList{kind});
        QCOMPARE(posts(), 2);
        QCOMPARE(unread(kind), 2);
        QCOMPARE(storedMac(), SampleNotices::macFor(NoticeFixture::userId()));
    }

    void channelNewsOnlyRaisesTheChannelDot()
    {
        NoticeFixture f;
        QVERIFY(f.signInAndConnect());
        NotificationCenter::shared().clearPosted();
        NoticeCommands::sendNotice(f.server(), NoticeFixture::userId(), NoticeKinds::videoKind);
        expectNothingChanged(f);
        QCOMPARE(unread(NoticeKinds::videoKind), -1);
    }

    void sixKindCountsAndTheirSum()
    {
        NoticeFixture f;
        QVERIFY(f.signInAndConnect());
        for (const QString& kind : {NoticeKinds::comment, NoticeKinds::comment, NoticeKinds::system, NoticeKinds::gift,
                                    NoticeKinds::invitation})
            NoticeCommands::sendNotice(f.server(), NoticeFixture::userId(), kind);
        QVERIFY(f.waitHandled(5));
        MessagingClient::shared().setUnreadCountForTesting(NoticeKinds::atMe, -1);
        // system, attention, comment, at-me, likes, invitations; the gift does not count.
        QCOMPARE(NoticeReadState::unreadCountsByKind(), (QStringList{"1", "0", "2", "0", "0", "1"}));
        QCOMPARE(NoticeReadState::unreadTotal(), QStringLiteral("4"));
        QCOMPARE(unread(NoticeKinds::gift), 1);
    }

    void unknownSenderChangesNothing()
    {
        NoticeFixture f;
        QVERIFY(f.signInAndConnect());
        NotificationCenter::shared().clearPosted();
        sendRaw(f, "pmsgreceivecomments", validExtra(f, NoticeKinds::comment));
        expectNothingChanged(f);
        sendRaw(f, "somebody", std::nullopt);
        QVERIFY(f.waitHandled(2));
        QCOMPARE(posts(), 0);
    }

    void extraThatDoesNotParseIsDropped()
    {
        NoticeFixture f;
        QVERIFY(f.signInAndConnect());
        NotificationCenter::shared().clearPosted();
        sendRaw(f, NoticeKinds::comment, QStringLiteral("{\"command\":\"pmsgreceivecomment\",\"mac\":"));
        expectNothingChanged(f);
        sendRaw(f, NoticeKinds::comment, QString());
        QVERIFY(f.waitHandled(2));
        QCOMPARE(posts(), 0);
    }

    void payloadThatDoesNotDecodeStoresNothing()
    {
        NoticeFixture f;
        QVERIFY(f.signInAndConnect());
        NotificationCenter::shared().clearPosted();
        QString extra = validExtra(f, NoticeKinds::comment);
        extra.replace(SampleNotices::macFor(NoticeFixture::userId()), "another-mac");
        sendRaw(f, NoticeKinds::comment, extra);
        QVERIFY(f.waitHandled(1));
        // The mac is kept before decoding, as the server expects of the next notice.
        QCOMPARE(storedMac(), QStringLiteral("another-mac"));
        QCOMPARE(posts(), 0);
        QVERIFY(NoticeStore::kinds().isEmpty());
    }

    void envelopeWithoutMacIsTheNoticeItself()
    {
        NoticeFixture f;
        QVERIFY(f.signInAndConnect());
        NotificationCenter::shared().clearPosted();
        sendRaw(f, NoticeKinds::system,
                QStringLiteral("{\"command\":\"pmsgreceivesystem\",\"msg_id\":\"9\",\"systemContent\":\"今晚维护\"}"));
        QVERIFY(f.waitHandled(1));
        const auto stored = NoticeStore::notices(NoticeKinds::system);
        QCOMPARE(stored.size(), size_t(1));
        QCOMPARE(stored[0].systemContent.text(), QStringLiteral("今晚维护"));
        QCOMPARE(stored[0].msg_id.text(), QStringLiteral("9"));
        QCOMPARE(posts(), 1);
        QVERIFY(!UserDefaults::shared().hasKey("rong_mac"));
    }

    void aNoticeNamingAnotherKindThanItsSenderIsStoredNowhere()
    {
        NoticeFixture f;
        QVERIFY(f.signInAndConnect());
        NotificationCenter::shared().clearPosted();
        // An encrypted payload of the comment kind from the gift sender, and a plain envelope
        // naming the system kind from the comment sender.
        sendRaw(f, NoticeKinds::gift, validExtra(f, NoticeKinds::comment));
        sendRaw(f, NoticeKinds::comment,
                QStringLiteral("{\"command\":\"pmsgreceivesystem\",\"msg_id\":\"9\",\"systemContent\":\"假通知\"}"));
        QVERIFY(f.waitHandled(2));
        QVERIFY(!QFile::exists(AppFilePaths::noticeStore()));
        QVERIFY(NoticeStore::kinds().isEmpty());
        QCOMPARE(posts(), 0);
        // The same payload from its own sender is stored as usual.
        sendRaw(f, NoticeKinds::comment, validExtra(f, NoticeKinds::comment));
        QVERIFY(f.waitHandled(3));
        QCOMPARE(NoticeStore::kinds(), QStringList{NoticeKinds::comment});
    }

    void messageWithoutExtraAsksForARecount()
    {
        NoticeFixture f;
        QVERIFY(f.signInAndConnect());
        NotificationCenter::shared().clearPosted();
        sendRaw(f, NoticeKinds::attention, std::nullopt);
        QVERIFY(f.waitHandled(1));
        QCOMPARE(posts(), 1);
        QVERIFY(NoticeStore::kinds().isEmpty());
        QCOMPARE(unread(NoticeKinds::attention), 1);
    }
};

LUMEKO_TEST(NoticeReceiveTest)
#include "NoticeReceiveTest.moc"
