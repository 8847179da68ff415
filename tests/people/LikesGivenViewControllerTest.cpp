#include "core/model/VideoListModel.h"
#include "core/ui/EmptyListTableViewCell.h"
#include "people/LikeGivenCell.h"
#include "people/LikesGivenViewController.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "tests/support/ListScreenHost.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QTest>

namespace {
LikeGivenCell* likeRow(LikesGivenViewController* screen, int row)
{
    return qobject_cast<LikeGivenCell*>(screen->likesTable()->cellForRow(IndexPath::forRow(row)));
}

QString emptyTitle(LikesGivenViewController* screen)
{
    auto* cell = qobject_cast<EmptyListTableViewCell*>(screen->likesTable()->cellForRow(IndexPath::forRow(0)));
    return cell ? cell->titleLabel()->text() : QString();
}
}

class LikesGivenViewControllerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theLikedVideosArriveAfterTheEmptyRow()
    {
        ListScreenHost host;
        auto* screen = host.open<LikesGivenViewController>();
        QCOMPARE(screen->title(), QString("送的赞"));
        // While the first page loads the list shows its empty row.
        QCOMPARE(emptyTitle(screen), QString("去看精彩视频为Ta点赞吧~"));
        QVERIFY(host.harness.waitForReplies("praisesent"));
        const QVariantMap info = host.harness.server().last("praisesent")->envelope.value("info").toMap();
        QCOMPARE(info, (QVariantMap{{"page_size", "20"}, {"page_index", "0"}}));
        QCOMPARE(screen->items().size(), 20);
        LikeGivenCell* first = likeRow(screen, 0);
        QVERIFY(first);
        QCOMPARE(first->receiveFaceLabel()->text(), QString("林教练"));
        QCOMPARE(first->timeLabel()->text(), QString("刚刚"));
        QCOMPARE(likeRow(screen, 1)->receiveFaceLabel()->text(), QString("夜跑的小鹿"));
        QCOMPARE(likeRow(screen, 1)->timeLabel()->text(), QString("1小时前"));
        QCOMPARE(screen->likesTable()->rectForRow(IndexPath::forRow(0)).height(), 60.0);
        QVERIFY(host.harness.waitFor([&] {
            return !ImageLoader::shared().cachedImage(screen->items().at(0)->video_cover_uri.text()).isNull();
        }));
        host.harness.settle();
        TestHarness::grab(&host.window, "playback-likes-given");
    }

    void aPullUpPastTheEndEndsTheListAndAPullDownStartsOver()
    {
        ListScreenHost host;
        auto* screen = host.open<LikesGivenViewController>();
        QVERIFY(host.harness.waitForReplies("praisesent"));
        TableView* table = screen->likesTable();
        host.pullUp(table);
        QVERIFY(host.harness.waitForReplies("praisesent", 2));
        QCOMPARE(screen->items().size(), 25);
        QCOMPARE(table->refreshFooter()->state(), RefreshState::Idle);
        host.pullUp(table);
        QVERIFY(host.harness.waitForReplies("praisesent", 3));
        QCOMPARE(screen->items().size(), 25);
        QCOMPARE(table->refreshFooter()->state(), RefreshState::NoMoreData);
        QCOMPARE(host.pagesAsked("praisesent"), (QStringList{"0", "1", "2"}));
        QCOMPARE(screen->pageIndex(), 1);

        const auto kept = screen->items().first();
        host.pullDown(table);
        QVERIFY(host.harness.waitForReplies("praisesent", 4));
        QCOMPARE(host.pagesAsked("praisesent").constLast(), QString("0"));
        QCOMPARE(screen->items().size(), 20);
        QCOMPARE(table->refreshFooter()->state(), RefreshState::Idle);
        QVERIFY(screen->items().first() != kept);
        QVERIFY(!table->refreshHeader()->isRefreshing());
    }

    void aRowHandsTheWholeItemToTheDetailScreen()
    {
        ListScreenHost host;
        auto* screen = host.open<LikesGivenViewController>();
        QVERIFY(host.harness.waitForReplies("praisesent"));
        QVERIFY(host.tapRow(screen->likesTable(), 2));
        QCOMPARE(host.opened.size(), 1);
        QCOMPARE(host.opened.first(), screen->items().at(2));
        QCOMPARE(host.opened.first()->video_id.text(), QString("32009"));
        QCOMPARE(host.nav->topViewController()->objectName(), QString("VideoDetailViewController"));
        // Back from the detail screen, the list's own back pops to the mine tab.
        host.nav->popViewController(false);
        host.finishTransitions();
        QVERIFY(host.driver.tap("backControl"));
        host.finishTransitions();
        QCOMPARE(host.nav->viewControllers().size(), 1);
    }

    void leavingTheListEndsItsRefreshing()
    {
        ListScreenHost host;
        auto* screen = host.open<LikesGivenViewController>();
        QVERIFY(host.harness.waitForReplies("praisesent"));
        TableView* table = screen->likesTable();
        host.harness.server().holdNextAnswer("praisesent");
        host.pullDown(table);
        QVERIFY(table->refreshHeader()->isRefreshing());
        QVERIFY(host.tapRow(table, 0));
        QVERIFY(!table->refreshHeader()->isRefreshing());
        host.harness.server().releaseHeld("praisesent");
        QVERIFY(host.harness.waitForReplies("praisesent", 2));
        QCOMPARE(screen->items().size(), 20);
    }

    void aUserWhoLikedNothingSeesOneQuietRow()
    {
        ListScreenHost host("13900139000");
        auto* screen = host.open<LikesGivenViewController>();
        QVERIFY(host.harness.waitForReplies("praisesent"));
        TableView* table = screen->likesTable();
        QCOMPARE(table->numberOfRows(0), 1);
        QCOMPARE(emptyTitle(screen), QString("去看精彩视频为Ta点赞吧~"));
        QCOMPARE(table->rectForRow(IndexPath::forRow(0)).height(), qreal(DeviceProfile::screenSize().height() - 64));
        QVERIFY(host.tapRow(table, 0));
        QVERIFY(host.opened.isEmpty());
        TestHarness::grab(&host.window, "playback-likes-given-empty");
    }

    void aRefusedFirstPageKeepsTheListItShows()
    {
        ListScreenHost host;
        auto* screen = host.open<LikesGivenViewController>();
        QVERIFY(host.harness.waitForReplies("praisesent"));
        TableView* table = screen->likesTable();
        host.harness.server().overrideCommand("praisesent",
                                              [](const QVariantMap&) { return CommandReply::fail("服务器繁忙"); });
        host.pullDown(table);
        QVERIFY(host.harness.waitForReplies("praisesent", 2));
        host.harness.settle();
        QCOMPARE(host.alertTexts(), QStringList{"服务器繁忙"});
        AlertCenter::shared().pressTitle("确定");
        QVERIFY(!table->refreshHeader()->isRefreshing());
        QCOMPARE(screen->items().size(), 20);
        QVERIFY(host.tapRow(table, 5));
        QCOMPARE(host.opened.first(), screen->items().at(5));
        host.nav->popViewController(false);
        host.finishTransitions();

        // A transport failure on a later page: the next pull-up asks for it again.
        host.harness.server().failCommand("praisesent");
        host.pullUp(table);
        QVERIFY(host.harness.waitForReplies("praisesent", 3));
        QCOMPARE(screen->pageIndex(), 0);
        QCOMPARE(table->refreshFooter()->state(), RefreshState::Idle);
        host.harness.settle();
        AlertCenter::shared().pressTitle("确定");
    }
};

LUMEKO_TEST(LikesGivenViewControllerTest)
#include "LikesGivenViewControllerTest.moc"
