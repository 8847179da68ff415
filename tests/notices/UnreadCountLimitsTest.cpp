#include "core/notices/NoticeKinds.h"
#include "core/notices/NoticeReadState.h"
#include "platform/foundation/Archive.h"
#include "platform/services/MessagingClient.h"
#include "platform/services/MessagingUnreadStore.h"
#include "tests/notices/NoticeFixture.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/NoticeCommands.h"

#include <QTest>
#include <limits>

// Unread counts come from a file the app does not fully control: whatever is stored there, the
// next notice counts on from a sane number and never wraps round.
class UnreadCountLimitsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aStoredCountIsClampedAndTheNextNoticeSaturates_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("afterOneNotice");
        const int most = MessagingUnreadStore::mostCount;
        QTest::newRow("the largest int") << QVariant(std::numeric_limits<int>::max()) << most;
        QTest::newRow("past the int's range") << QVariant(qint64(1) << 40) << most;
        QTest::newRow("the most already") << QVariant(most) << most;
        QTest::newRow("one below the most") << QVariant(most - 1) << most;
        QTest::newRow("negative") << QVariant(-7) << 1;
        QTest::newRow("the smallest int") << QVariant(std::numeric_limits<int>::min()) << 1;
        QTest::newRow("not a number") << QVariant(QStringLiteral("many")) << 1;
        QTest::newRow("a sane count") << QVariant(4) << 5;
    }
    void aStoredCountIsClampedAndTheNextNoticeSaturates()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, afterOneNotice);
        NoticeFixture f;
        QVERIFY(
            Archive::write(MessagingClient::shared().unreadStorePath(), QVariantMap{{NoticeKinds::comment, stored}}));
        QVERIFY(f.signInAndConnect());
        NoticeCommands::sendNotice(f.server(), NoticeFixture::userId(), NoticeKinds::comment);
        QVERIFY(f.waitHandled(1));
        QCOMPARE(MessagingClient::shared().getUnreadCount(MessagingMessage::Private, NoticeKinds::comment),
                 afterOneNotice);
        QCOMPARE(NoticeReadState::unreadTotal(), QString::number(afterOneNotice));
        // What is written back reads the same.
        QCOMPARE(
            Archive::read(MessagingClient::shared().unreadStorePath())->toMap().value(NoticeKinds::comment).toInt(),
            afterOneNotice);
    }
};

LUMEKO_TEST(UnreadCountLimitsTest)
#include "UnreadCountLimitsTest.moc"
