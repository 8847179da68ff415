#include "core/shell/PlainScreen.h"
#include "core/ui/LargeTouchButton.h"
#include "core/ui/PageLoadingView.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "playback/GiftCardOverlay.h"
#include "playback/VideoCommentLists.h"
#include "playback/VideoDetailTableViewCell.h"
#include "tests/playback/DetailStage.h"
#include "tests/support/TestRegistry.h"

#include <QSet>
#include <QTest>

namespace {
bool commentsSettled(DetailStage& s)
{
    return s.harness.waitFor([]() { return TestHarness::requestsUnderWay() == 0; });
}

QSet<QString> idsOf(const QList<CommentInfoModel>& comments)
{
    QSet<QString> ids;
    for (const CommentInfoModel& comment : comments)
        ids.insert(comment.comment_id.text());
    return ids;
}

// The screen is covered, then shown again (a person page, the friend picker, the login screen).
void leaveAndComeBack(DetailStage& s)
{
    s.nav->pushViewController(new PlainScreen(QStringLiteral("别处")), false);
    s.nav->finishTransition();
    s.harness.settle();
    s.nav->popViewController(false);
    s.nav->finishTransition();
    s.harness.settle();
}

bool loadingShown()
{
    PageLoadingView* loading = PageLoadingView::existing();
    return loading && loading->isVisible();
}

bool dimmedWindow(DetailStage& s)
{
    QWidget* dim = s.window.findChild<QWidget*>(QStringLiteral("hiddenView"));
    return dim && dim->isVisible();
}
}

// Faults the detail screen had, each as the user met it.
class DetailFaultsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Coming back after paging, a sent gift or a modal login: the list starts again at page 0,
    // never appending the page it had reached a second time.
    void comingBackShowsEachCommentOnce()
    {
        DetailStage s;
        s.harness.signIn();
        QVERIFY(s.open("30001"));
        QVERIFY(s.harness.waitFor([&]() { return s.screen->comments()->dataArray().size() == 20; }));
        s.screen->tableView()->refreshFooter()->beginRefreshing();
        QVERIFY(s.harness.waitFor([&]() { return s.screen->comments()->dataArray().size() == 25; }));
        const int asked = s.server().count("getusercommentinfo");
        leaveAndComeBack(s);
        QVERIFY(s.waitForCount("getusercommentinfo", asked + 1));
        QVERIFY(commentsSettled(s));
        const QList<CommentInfoModel>& rows = s.screen->comments()->dataArray();
        QCOMPARE(rows.size(), 20);
        QCOMPARE(idsOf(rows).size(), 20);
        QCOMPARE(s.server().last("getusercommentinfo")->envelope.value("info").toMap().value("page_index").toString(),
                 QString("0"));
    }

    // An all-comments reply that arrives after the switch to star comments is dropped.
    void aLateReplyForTheOtherListIsDropped()
    {
        DetailStage s;
        QVERIFY(s.open("30001"));
        QVERIFY(s.harness.waitFor([&]() { return s.screen->comments()->dataArray().size() == 20; }));
        s.server().delayCommand("getusercommentinfo", 400);
        s.screen->comments()->reloadFirstPage();
        s.screen->commentTypeChosen(true);
        QVERIFY(s.waitForCount("getvipcommentinfo", 1));
        QVERIFY(commentsSettled(s));
        QCOMPARE(s.screen->comments()->VipArray().size(), 3);
        QCOMPARE(s.screen->tableView()->numberOfRows(1), 3);
        QCOMPARE(s.screen->comments()->commentHeaderText(), QString("大咖评论 3"));
    }

    // The touch-blocking loading overlay goes with every answer that brings no comments.
    void theLoadingOverlayGoesWithEveryAnswer_data()
    {
        QTest::addColumn<QString>("videoId");
        QTest::addColumn<QString>("fault");
        QTest::newRow("withdrawn") << "30003"
                                   << "";
        QTest::newRow("deleted") << "99999"
                                 << "";
        QTest::newRow("refused") << "30001"
                                 << "refuse";
        QTest::newRow("unanswered") << "30001"
                                    << "http 500";
    }
    void theLoadingOverlayGoesWithEveryAnswer()
    {
        QFETCH(QString, videoId);
        QFETCH(QString, fault);
        DetailStage s;
        if (fault == QLatin1String("refuse"))
            s.server().overrideCommand("getvideoinfo",
                                       [](const QVariantMap&) { return DevServer::fail("服务器繁忙"); });
        else if (!fault.isEmpty())
            s.server().failCommand("getvideoinfo", 500);
        QVERIFY(s.open(videoId, false));
        QVERIFY(loadingShown());
        QVERIFY(s.waitForCount("getvideoinfo", 1));
        QVERIFY(commentsSettled(s));
        s.harness.settle();
        QVERIFY(!loadingShown());
        AlertCenter::shared().pressTitle("确定");
    }

    // The gift senders overlay waits, unseen, for its first page: it leaves the window with a
    // video without gifts, a refused page and the screen.
    void theSendersOverlayNeverStaysBehind_data()
    {
        QTest::addColumn<QString>("videoId");
        QTest::addColumn<QString>("how");
        QTest::newRow("no gifts") << "30002"
                                  << "";
        QTest::newRow("refused page") << "30001"
                                      << "refuse";
        QTest::newRow("screen left") << "30001"
                                     << "leave";
    }
    void theSendersOverlayNeverStaysBehind()
    {
        QFETCH(QString, videoId);
        QFETCH(QString, how);
        DetailStage s;
        s.harness.signIn();
        if (how == QLatin1String("refuse"))
            s.server().overrideCommand("giftreceivedbyvideo",
                                       [](const QVariantMap&) { return DevServer::fail("视频不存在"); });
        QVERIFY(s.open(videoId));
        QVERIFY(s.driver.tap(s.cell()->toolButton(1001)));
        QVERIFY(s.waitForCount("giftreceivedbyvideo", 1));
        QVERIFY(commentsSettled(s));
        if (how == QLatin1String("leave")) {
            QVERIFY(dimmedWindow(s));
            s.nav->popViewController(false);
            s.nav->finishTransition();
        }
        s.harness.settle();
        QVERIFY(!dimmedWindow(s));
        QCOMPARE(s.window.findChild<QWidget*>(QStringLiteral("hiddenView")), nullptr);
        AlertCenter::shared().pressTitle("确定");
    }
};

LUMEKO_TEST(DetailFaultsTest)
#include "DetailFaultsTest.moc"
