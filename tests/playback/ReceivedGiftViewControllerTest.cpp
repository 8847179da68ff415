/*
 * Drives the received-gifts screen against the development server and checks what one page load
 * touches: the rows, the unread count of the gift message kind and the stored "gift_time" stamp.
 * Most cases open the screen in a ListScreenHost, wait for a "giftreceived" reply and then read
 * the table next to the shared services. Unread counts, stamps and alerts are reached through
 * static accessors, so a case puts its own starting count in place before the step that should
 * change it. The last two cases make no request and test the cell alone: its width arithmetic and
 * its handling of server text.
 */
#include "core/model/ReceivedGiftModel.h"
#include "core/model/VideoListModel.h"
#include "core/notices/NoticeDecoder.h"
#include "core/notices/NoticeRouter.h"
#include "core/session/LastReadStamps.h"
#include "core/shell/ShellRoutes.h"
#include "core/ui/EmptyListTableViewCell.h"
#include "core/ui/LoadingOverlays.h"
#include "core/ui/PageLoadingView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/MessagingClient.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "playback/ReceivedGiftCell.h"
#include "playback/ReceivedGiftViewController.h"
#include "tests/support/ListScreenHost.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/CommandReply.h"
#include "tools/devserver/world/StateStore.h"

#include <QTest>

namespace {
// The same string keys the unread count and is passed to openNotice as the notice kind, so the
// notice case depends on both uses sharing one value.
const QString giftKind = QStringLiteral("pmsgreceivegift");

int giftUnread()
{
    return MessagingClient::shared().getUnreadCount(MessagingMessage::Private, giftKind);
}

// The cast gives null when the row holds another cell class, such as the empty-list cell, so check
// the result before reading labels from it.
ReceivedGiftCell* giftRow(ReceivedGiftViewController* screen, int row)
{
    return qobject_cast<ReceivedGiftCell*>(screen->giftsTable()->cellForRow(IndexPath::forRow(row)));
}

// The overlay pointer can be null, which counts as not shown.
bool overlayShown()
{
    return LoadingOverlays::pageLoading() && LoadingOverlays::pageLoading()->isVisible();
}

// Uses the harness clock, in milliseconds as decimal text, because the stored stamp is compared
// with it exactly. Call it before the clock is advanced again, or the two will differ.
QString nowStamp(TestHarness& h)
{
    return QString::number(h.clock().now().toMSecsSinceEpoch());
}
}

class ReceivedGiftViewControllerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theFirstPageListsTheGiftsAndMarksThemRead()
    {
        ListScreenHost host;
        // Starting above zero gives the later check for 0 a meaning: the drop from 4 has to come
        // from opening the list.
        MessagingClient::shared().setUnreadCountForTesting(giftKind, 4);
        auto* screen = host.open<ReceivedGiftViewController>();
        QCOMPARE(screen->title(), QString("所收礼物"));
        // Has to be checked before waiting, because the overlay is gone once the reply has been
        // handled.
        QVERIFY(overlayShown());
        QVERIFY(host.harness.waitForReplies("giftreceived"));
        QVERIFY(!overlayShown());

        const QVariantMap info = host.harness.server().last("giftreceived")->envelope.value("info").toMap();
        // Page numbers start at 0, and both paging values travel as strings.
        QCOMPARE(info, (QVariantMap{{"page_size", "20"}, {"page_index", "0"}}));
        QCOMPARE(screen->dataArray().size(), 20);
        QCOMPARE(giftUnread(), 0);
        QCOMPARE(LastReadStamps::value("gift_time"), nowStamp(host.harness));

        TableView* table = screen->giftsTable();
        // The table starts 64 below the top and gives up the same 64 in height, so it ends at the
        // bottom edge. On a 375 by 667 screen it is 603 high.
        QCOMPARE(table->geometry(),
                 QRect(0, 64, DeviceProfile::screenSize().width(), DeviceProfile::screenSize().height() - 64));
        QCOMPARE(table->rectForRow(IndexPath::forRow(0)).height(), 60.0);
        ReceivedGiftCell* star = giftRow(screen, 0);
        QVERIFY(star);
        QCOMPARE(star->nameLabel()->text(), QString("林教练"));
        QCOMPARE(star->sendTypeLabel()->text().contains("送了一个 "), true);
        QVERIFY(star->sendTypeLabel()->text().contains("鲜花"));
        QCOMPARE(star->timeLabel()->text(), QString("刚刚"));
        QVERIFY(star->daImageView()->isVisible());
        ReceivedGiftCell* fan = giftRow(screen, 1);
        QCOMPARE(fan->nameLabel()->text(), QString("夜跑的小鹿"));
        QCOMPARE(fan->timeLabel()->text(), QString("37分钟前"));
        QVERIFY(!fan->daImageView()->isVisible());
        // Covers arrive separately from the list reply. Waiting until the first one is cached
        // keeps the grabbed picture from depending on load timing.
        QVERIFY(host.harness.waitFor([&] {
            return !ImageLoader::shared().cachedImage(screen->dataArray().at(0)->video_cover_uri.text()).isNull();
        }));
        host.harness.settle();
        TestHarness::grab(&host.window, "playback-received-gifts");
    }

    // Page 0 brings 20 rows, page 1 three more and page 2 none. The empty page is asked for but
    // not counted: pageIndex stays at 1, the last page that had rows, and the footer changes to
    // NoMoreData.
    void pagingGoesOnUntilAnEmptyPageThenStays()
    {
        ListScreenHost host;
        auto* screen = host.open<ReceivedGiftViewController>();
        QVERIFY(host.harness.waitForReplies("giftreceived"));
        TableView* table = screen->giftsTable();

        host.pullUp(table);
        // The number is the running total of replies in this case, not the replies since the last
        // wait, so each further load waits for one more.
        QVERIFY(host.harness.waitForReplies("giftreceived", 2));
        QCOMPARE(screen->dataArray().size(), 23);
        QCOMPARE(table->refreshFooter()->state(), RefreshState::Idle);

        // Every successful page marks the gifts read again, even an empty one.
        host.harness.advance(60000);
        // Together with the minute just added to the clock, this undoes what the earlier pages
        // left behind. Otherwise the checks for 0 and for the current stamp could pass on old
        // values.
        MessagingClient::shared().setUnreadCountForTesting(giftKind, 2);
        host.pullUp(table);
        QVERIFY(host.harness.waitForReplies("giftreceived", 3));
        QCOMPARE(host.pagesAsked("giftreceived"), (QStringList{"0", "1", "2"}));
        QCOMPARE(screen->pageIndex(), 1);
        QCOMPARE(screen->dataArray().size(), 23);
        QCOMPARE(table->refreshFooter()->state(), RefreshState::NoMoreData);
        QCOMPARE(giftUnread(), 0);
        QCOMPARE(LastReadStamps::value("gift_time"), nowStamp(host.harness));

        // A pull-down starts over with the first page.
        host.pullDown(table);
        QVERIFY(host.harness.waitForReplies("giftreceived", 4));
        QCOMPARE(host.pagesAsked("giftreceived").constLast(), QString("0"));
        // The first page replaces the rows instead of being appended, so 23 goes back to 20 and
        // not up to 43.
        QCOMPARE(screen->dataArray().size(), 20);
        QVERIFY(!table->refreshHeader()->isRefreshing());
    }

    // An empty list still reports one row, an EmptyListTableViewCell as tall as the whole table.
    // The row count therefore can't tell an empty list from one with a single gift.
    void aUserWithoutGiftsSeesOneQuietRow()
    {
        ListScreenHost host("13900139000");
        // The star's videos have had their gifts taken back.
        host.harness.server().state().run("DELETE FROM gifts");
        auto* screen = host.open<ReceivedGiftViewController>();
        QVERIFY(host.harness.waitForReplies("giftreceived"));
        TableView* table = screen->giftsTable();
        auto* empty = qobject_cast<EmptyListTableViewCell*>(table->cellForRow(IndexPath::forRow(0)));
        QVERIFY(empty);
        QCOMPARE(table->numberOfRows(0), 1);
        QCOMPARE(empty->titleLabel()->text(), QString("暂时没有收到礼物"));
        QCOMPARE(table->rectForRow(IndexPath::forRow(0)).height(), qreal(DeviceProfile::screenSize().height() - 64));
        // The tap reaches row 0 although dataArray has no element 0, so the screen must ignore it
        // instead of looking up a video.
        QVERIFY(host.tapRow(table, 0));
        QVERIFY(host.opened.isEmpty());
        QCOMPARE(host.nav->topViewController(), screen);
        TestHarness::grab(&host.window, "playback-received-gifts-empty");
    }

    void aRowOpensItsVideo()
    {
        ListScreenHost host;
        auto* screen = host.open<ReceivedGiftViewController>();
        QVERIFY(host.harness.waitForReplies("giftreceived"));
        QVERIFY(host.tapRow(screen->giftsTable(), 1));
        QCOMPARE(host.opened.size(), 1);
        // Row numbers are used directly as indexes into dataArray, so row 1 must open the video of
        // element 1.
        QCOMPARE(host.opened.first()->video_id.text(), screen->dataArray().at(1)->video_id.text());
        QCOMPARE(host.nav->topViewController()->objectName(), QString("VideoDetailViewController"));
        // The selection is cleared after the tap, so the row isn't still marked when the user
        // comes back.
        QCOMPARE(screen->giftsTable()->indexPathForSelectedRow().isValid(), false);
    }

    void failuresKeepTheListAndEndRefreshing()
    {
        ListScreenHost host;
        auto* screen = host.open<ReceivedGiftViewController>();
        QVERIFY(host.harness.waitForReplies("giftreceived"));
        TableView* table = screen->giftsTable();
        // Taken before the clock moves on a minute, so a stamp wrongly rewritten by the failed
        // load would differ from it.
        const QString stamp = LastReadStamps::value("gift_time");
        MessagingClient::shared().setUnreadCountForTesting(giftKind, 3);
        host.harness.advance(60000);

        // A refused first page: the alert, and the rows still shown stay usable.
        host.harness.server().overrideCommand("giftreceived",
                                              [](const QVariantMap&) { return CommandReply::fail("服务器繁忙"); });
        host.pullDown(table);
        QVERIFY(host.harness.waitForReplies("giftreceived", 2));
        host.harness.settle();
        QCOMPARE(host.alertTexts(), QStringList{"服务器繁忙"});
        AlertCenter::shared().pressTitle("确定");
        QVERIFY(!table->refreshHeader()->isRefreshing());
        QCOMPARE(screen->dataArray().size(), 20);
        // Only a successful page marks gifts as read. After the refusal, the count of 3 and the
        // old stamp must both survive.
        QCOMPARE(giftUnread(), 3);
        QCOMPARE(LastReadStamps::value("gift_time"), stamp);
        QVERIFY(host.tapRow(table, 5));
        QCOMPARE(host.opened.size(), 1);
        // Returns from the opened video to the list, which has to be on top for the next pull-up.
        host.nav->popViewController(false);
        host.finishTransitions();

        // A transport failure on a later page: the next pull-up asks for it again.
        host.harness.server().failCommand("giftreceived");
        host.pullUp(table);
        QVERIFY(host.harness.waitForReplies("giftreceived", 3));
        // Page 1 failed, so the index stays at 0 and the next pull-up asks for page 1 again. An
        // Idle footer, unlike NoMoreData, still allows that.
        QCOMPARE(screen->pageIndex(), 0);
        QCOMPARE(table->refreshFooter()->state(), RefreshState::Idle);
        QVERIFY(!overlayShown());
        host.harness.settle();
        AlertCenter::shared().pressTitle("确定");
    }

    void aGiftNoticeOpensTheListThatClosesWhole()
    {
        ListScreenHost host;
        MessagingClient::shared().setUnreadCountForTesting(giftKind, 2);
        NoticeDecoder::openNotice(
            giftKind, &ShellRoutes::makeNoticeScreen,
            [&host](std::unique_ptr<QWidget> made) {
                // The unique_ptr gives up the widget here, because the navigation controller built
                // around it is handed a plain pointer.
                auto* screen = qobject_cast<ViewController*>(made.release());
                return host.nav->presentViewController(new MainNavigationController(screen), false);
            },
            QString());
        host.finishTransitions();
        // The static_cast relies on the lambda above, which presents a navigation controller; the
        // gift screen is its root.
        auto* screen = qobject_cast<ReceivedGiftViewController*>(
            static_cast<NavigationController*>(host.window.presentedViewController())->rootViewController());
        QVERIFY(screen);
        QVERIFY(screen->presentedModally());
        // Read before waiting for the list reply, so the notice path is expected to clear the
        // count without that wait.
        QCOMPARE(giftUnread(), 0);
        QVERIFY(host.harness.waitForReplies("giftreceived"));
        QCOMPARE(screen->dataArray().size(), 20);

        // Back closes the presentation; from the mine tab it pops back to the tab.
        QVERIFY(host.driver.tap("backControl"));
        host.finishTransitions();
        QVERIFY(!host.window.presentedViewController());
        auto* pushed = host.open<ReceivedGiftViewController>();
        QVERIFY(host.harness.waitForReplies("giftreceived", 2));
        pushed->goBack();
        host.finishTransitions();
        QCOMPARE(host.nav->viewControllers().size(), 1);
    }

    // The other two arguments stay at 80 and 375. A name of 100 gets 110, ten more than it
    // measures; 150 would come to 160 the same way but is held at 125.
    void theNameKeepsRoomForWhatWasSent_data()
    {
        QTest::addColumn<qreal>("name");
        QTest::addColumn<qreal>("width");
        QTest::newRow("too long for the row") << 150.0 << 125.0;
        QTest::newRow("fits") << 100.0 << 110.0;
    }
    void theNameKeepsRoomForWhatWasSent()
    {
        QFETCH(qreal, name);
        QFETCH(qreal, width);
        QCOMPARE(ReceivedGiftCell::nameLabelWidth(name, 80, 375), width);
    }

    void serverTextsStayText()
    {
        TestHarness h;
        ReceivedGiftCell cell;
        ReceivedGiftModel model;
        // Short enough to be shown whole on the small phone too.
        model.setValuesForKeysWithDictionary(
            {{"gift_name", "<img>"}, {"sender_name", "跑者"}, {"sender_type", "11"}, {"send_gift_time", "2"}});
        cell.setReceiveGiftModel(model);
        // The gift name goes into a label that can hold markup, so it must arrive escaped. On
        // failure the actual label text is printed.
        QVERIFY2(cell.sendTypeLabel()->text().contains("&lt;img&gt;"), qPrintable(cell.sendTypeLabel()->text()));
        QVERIFY(!cell.sendTypeLabel()->text().contains("<img"));
        QCOMPARE(cell.timeLabel()->text(), QString());
        // The cell is never shown here, so isVisible() would be false whatever the cell did.
        // isHidden() reports the explicit hide instead.
        QVERIFY(!cell.daImageView()->isHidden());
        // The same cell is filled twice, as happens when a table reuses cells: the mark shown for
        // type 11 must be taken away again for type 10.
        model.sender_type = QStringLiteral("10");
        cell.setReceiveGiftModel(model);
        QVERIFY(cell.daImageView()->isHidden());
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included at the end of
// that same file.
LUMEKO_TEST(ReceivedGiftViewControllerTest)
#include "ReceivedGiftViewControllerTest.moc"
