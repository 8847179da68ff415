#include "core/notices/NoticeDecoder.h"
#include "core/notices/NoticeKinds.h"
#include "core/notices/NoticeReadState.h"
#include "platform/services/ApplicationIconBadge.h"
#include "platform/services/MessagingClient.h"
#include "tests/notices/NoticeFixture.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

// Opening the screen of a tapped notice: the kind-to-screen table, the unread counts it
// clears, and the icon badge.
class NoticeRoutingTest : public QObject {
    Q_OBJECT

    static const QStringList& screens()
    {
        static const QStringList all{
            "CommentController",           "XinFriendController",    "InvatedViewController",
            "AtMyineViewController",       "ReceiveFaceController",  "ReceivedGiftViewController",
            "SystemMessageViewController", "QuestionViewController", "DiviceQusetionDeatilViewController"};
        return all;
    }

    // Every screen is a named widget; the maker remembers the route it got.
    struct Screens {
        QList<NoticeRoute> made;
        QStringList presented;
        NoticeRouter::ScreenMaker maker()
        {
            return [this](const NoticeRoute& route) {
                made.append(route);
                auto widget = std::make_unique<QWidget>();
                widget->setObjectName(route.screen);
                return widget;
            };
        }
        NoticeRouter::Presenter presenter()
        {
            return [this](std::unique_ptr<QWidget> screen) {
                presented.append(screen->objectName());
                return true;
            };
        }
    };

    static void presetCounts()
    {
        for (const QString& kind : NoticeKinds::all())
            MessagingClient::shared().setUnreadCountForTesting(kind, 5);
        ApplicationIconBadge::shared().setApplicationIconBadgeNumber(7);
    }
    static int unread(const QString& kind)
    {
        return MessagingClient::shared().getUnreadCount(MessagingMessage::Private, kind);
    }

private Q_SLOTS:
    void kindOpensItsScreen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("questionId");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("questionPushType");  // -1: not set
        QTest::addColumn<QString>("questionID");
        QTest::addColumn<bool>("clearsUnread");
        QTest::newRow("comment") << "pmsgreceivecomment"
                                 << ""
                                 << "CommentController" << -1 << "" << true;
        QTest::newRow("attention") << "pmsgreceiveattention"
                                   << ""
                                   << "XinFriendController" << -1 << "" << true;
        QTest::newRow("invitation") << "pmsgreceiveinvitation"
                                    << ""
                                    << "InvatedViewController" << -1 << "" << true;
        QTest::newRow("at me") << "pmsgreceiveatme"
                               << ""
                               << "AtMyineViewController" << -1 << "" << true;
        QTest::newRow("likes") << "pmsgreceivepraisevideo"
                               << ""
                               << "ReceiveFaceController" << -1 << "" << true;
        QTest::newRow("gift") << "pmsgreceivegift"
                              << ""
                              << "ReceivedGiftViewController" << -1 << "" << true;
        QTest::newRow("system") << "pmsgreceivesystem"
                                << ""
                                << "SystemMessageViewController" << -1 << "" << true;
        QTest::newRow("question asked") << "pmsgvipreceivequestion"
                                        << "40001"
                                        << "QuestionViewController" << 0 << "" << false;
        QTest::newRow("answer, star, with id") << "pmsgvipanswervip"
                                               << "40001"
                                               << "DiviceQusetionDeatilViewController" << -1 << "40001" << false;
        QTest::newRow("answer, user, with id") << "pmsgvipansweruser"
                                               << "40002"
                                               << "DiviceQusetionDeatilViewController" << -1 << "40002" << false;
        QTest::newRow("answer, star, no id") << "pmsgvipanswervip"
                                             << ""
                                             << "QuestionViewController" << 1 << "" << false;
        QTest::newRow("answer, user, no id") << "pmsgvipansweruser"
                                             << ""
                                             << "QuestionViewController" << 1 << "" << false;
    }

    void kindOpensItsScreen()
    {
        QFETCH(QString, kind);
        QFETCH(QString, questionId);
        QFETCH(QString, screen);
        QFETCH(int, questionPushType);
        QFETCH(QString, questionID);
        QFETCH(bool, clearsUnread);
        NoticeFixture f;
        Screens screens;
        presetCounts();
        NoticeDecoder::openNotice(kind, screens.maker(), screens.presenter(), questionId);
        QCOMPARE(screens.presented, QStringList{screen});
        QCOMPARE(screens.made.size(), 1);
        const NoticeRoute route = screens.made[0];
        QVERIFY(route.presentedModally);
        QCOMPARE(route.questionPushType.value_or(-1), questionPushType);
        QCOMPARE(route.questionID, questionID);
        QCOMPARE(unread(kind), clearsUnread ? 0 : 5);
        for (const QString& other : NoticeKinds::all())
            if (other != kind)
                QCOMPARE(unread(other), 5);
        QCOMPARE(ApplicationIconBadge::shared().applicationIconBadgeNumber(), 0);
    }

    void kindsWithoutAScreenOpenNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("channel news") << "pmsgreceivevideokind";
        QTest::newRow("unknown kind") << "pmsgreceivecomments";
        QTest::newRow("no kind") << "";
    }

    void kindsWithoutAScreenOpenNothing()
    {
        QFETCH(QString, kind);
        NoticeFixture f;
        Screens screens;
        presetCounts();
        NoticeDecoder::openNotice(kind, screens.maker(), screens.presenter(), "40001");
        QVERIFY(screens.presented.isEmpty());
        QVERIFY(screens.made.isEmpty());
        QCOMPARE(unread(NoticeKinds::videoKind), 5);
        QCOMPARE(ApplicationIconBadge::shared().applicationIconBadgeNumber(), 0);
    }

    void withoutAScreenTheKindStaysUnread()
    {
        NoticeFixture f;
        presetCounts();
        int presented = 0;
        for (const QString& kind : NoticeKinds::all())
            NoticeDecoder::openNotice(
                kind, {}, [&](std::unique_ptr<QWidget>) { return ++presented > 0; }, "40001");
        QCOMPARE(presented, 0);
        for (const QString& kind : NoticeKinds::all())
            QCOMPARE(unread(kind), 5);
        QCOMPARE(ApplicationIconBadge::shared().applicationIconBadgeNumber(), 0);

        // A maker that has no screen to give counts as none.
        NoticeDecoder::openNotice(
            NoticeKinds::comment, [](const NoticeRoute&) { return std::unique_ptr<QWidget>(); },
            [&](std::unique_ptr<QWidget>) { return ++presented > 0; }, {});
        QCOMPARE(presented, 0);
        QCOMPARE(unread(NoticeKinds::comment), 5);
    }

    // Another flow presented (the login screen, say) refuses the route: the notice stays in
    // the counts, as one that opened nothing.
    void aRefusedRouteLeavesTheNoticeUnread()
    {
        NoticeFixture f;
        Screens screens;
        presetCounts();
        const QString total = NoticeReadState::unreadTotal();
        NoticeDecoder::openNotice(NoticeKinds::comment, screens.maker(), [](std::unique_ptr<QWidget>) { return false; },
                                  {});
        QCOMPARE(screens.made.size(), 1);
        QCOMPARE(unread(NoticeKinds::comment), 5);
        QCOMPARE(NoticeReadState::unreadTotal(), total);
    }
};

LUMEKO_TEST(NoticeRoutingTest)
#include "NoticeRoutingTest.moc"
