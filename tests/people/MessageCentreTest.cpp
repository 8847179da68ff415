#include "core/notices/NoticeKinds.h"
#include "core/notices/NoticeReadState.h"
#include "people/CommentNoticesViewController.h"
#include "people/MessageCentreViewController.h"
#include "people/MineCentreTableViewCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/MessagingClient.h"
#include "tests/people/PeopleHost.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

namespace {
MineCentreTableViewCell* centreRow(MessageCentreViewController* centre, int row)
{
    return qobject_cast<MineCentreTableViewCell*>(centre->messageTable()->cellForRow(IndexPath::forRow(row)));
}

// The client's unread counts of the six kinds, in the rows' order.
void setUnread(const QStringList& counts)
{
    const QStringList kinds = NoticeKinds::sixCounted();
    for (int i = 0; i < kinds.size(); ++i)
        MessagingClient::shared().setUnreadCountForTesting(kinds[i], counts.value(i).toInt());
}

// The centre as the mine tab opens it: with the counts of the moment.
MessageCentreViewController* openedCentre()
{
    auto* centre = new MessageCentreViewController;
    centre->setPushNumberArray(NoticeReadState::unreadCountsByKind());
    return centre;
}

// What the count badge of a row shows; empty when it is hidden.
QString badge(MessageCentreViewController* centre, int row)
{
    QLabel* count = centreRow(centre, row)->mineCountLabel();
    return count->isVisible() ? count->text() : QString();
}
}

class MessageCentreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachRowShowsItsCount_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << "0"
                              << "";
        QTest::newRow("a few") << "5"
                               << "5";
        QTest::newRow("99") << "99"
                            << "99";
        QTest::newRow("100") << "100"
                             << "...";
        QTest::newRow("250") << "250"
                             << "...";
        QTest::newRow("client's -1") << "-1"
                                     << "";
    }
    void eachRowShowsItsCount()
    {
        QFETCH(QString, count);
        QFETCH(QString, shown);
        PeopleHost host;
        // Each case sits in a different row, the others at 0.
        const int row = QTest::currentDataTag() == QByteArray("none") ? 0 : int(count.size()) % 6;
        QStringList counts(6, "0");
        counts[row] = count;
        setUnread(counts);
        auto* centre = openedCentre();
        host.push(centre);
        QCOMPARE(centreRow(centre, 0)->mineTitleLabel()->text(), QString("系统消息"));
        QCOMPARE(centreRow(centre, 5)->mineTitleLabel()->text(), QString("受邀"));
        for (int r = 0; r < 6; ++r)
            QCOMPARE(badge(centre, r), r == row ? shown : QString());
        if (count == "5")
            TestHarness::grab(&host.window, "people-message-centre");
    }

    void aNoticeArrivingRecountsAndATapOpensTheListClearingItsCount()
    {
        PeopleHost host;
        setUnread({"0", "0", "2", "0", "0", "0"});
        auto* centre = openedCentre();
        host.push(centre);
        QCOMPARE(badge(centre, 2), QString("2"));

        // The inbox stored a comment notice and an invitation: the client counts them.
        MessagingClient::shared().setUnreadCountForTesting("pmsgreceivecomment", 3);
        MessagingClient::shared().setUnreadCountForTesting("pmsgreceiveinvitation", 1);
        NotificationCenter::shared().post("PUSHNOTIFICATion");
        QCOMPARE(badge(centre, 2), QString("3"));
        QCOMPARE(badge(centre, 5), QString("1"));

        QVERIFY(host.tapRow(centre->messageTable(), 2));
        QVERIFY(qobject_cast<CommentNoticesViewController*>(host.nav->topViewController()));
        QCOMPARE(centre->pushNumberArray().value(2), QString("0"));
        QVERIFY(host.harness.waitForReplies("getpushedmsg"));
        QVERIFY(host.driver.tap("backControl"));
        host.finishTransitions();
        QCOMPARE(badge(centre, 2), QString());
        // Back on the centre, the tapped row is not left pressed.
        QVERIFY(!centreRow(centre, 2)->isSelected());
        QVERIFY(!centre->messageTable()->indexPathForSelectedRow().isValid());
    }

    // Back from a list before its page came: a notice of another kind recounts, the page comes
    // late and marks the kind read all the same, and the cleared badge stays away throughout.
    void aLateListReplyDoesNotBringBackAClearedBadge()
    {
        PeopleHost host;
        setUnread({"0", "0", "3", "0", "0", "0"});
        auto* centre = openedCentre();
        host.push(centre);
        QCOMPARE(badge(centre, 2), QString("3"));
        host.harness.server().holdNextAnswer("getpushedmsg");
        QVERIFY(host.tapRow(centre->messageTable(), 2));
        QVERIFY(host.driver.tap("backControl"));
        host.finishTransitions();
        QCOMPARE(host.nav->topViewController(), centre);
        QCOMPARE(badge(centre, 2), QString());
        QVERIFY(host.harness.waitFor([&]() { return host.harness.server().heldAnswers("getpushedmsg") == 1; }));

        MessagingClient::shared().setUnreadCountForTesting("pmsgreceiveinvitation", 1);
        NotificationCenter::shared().post("PUSHNOTIFICATion");
        QCOMPARE(badge(centre, 5), QString("1"));
        QCOMPARE(badge(centre, 2), QString());
        QCOMPARE(host.harness.server().count("setpushedmsgstatebytime"), 0);

        host.harness.server().releaseHeld("getpushedmsg");
        QVERIFY(host.harness.waitForReplies("setpushedmsgstatebytime"));
        QCOMPARE(host.lastInfo("setpushedmsgstatebytime").value("msg_command").toString(),
                 QString("pmsgreceivecomment"));
        host.harness.advance(1000);
        NotificationCenter::shared().post("PUSHNOTIFICATion");
        QCOMPARE(badge(centre, 2), QString());
        QCOMPARE(badge(centre, 5), QString("1"));
    }
};

LUMEKO_TEST(MessageCentreTest)
#include "MessageCentreTest.moc"
