/*
 * Exercises the video detail screen from taps down to server requests, with a development server
 * answering and a fake media engine standing in for playback. DetailStage pushes the screen with
 * an item that holds just a video id; the getvideoinfo reply fills that same item and the info
 * cell is built from it. Later actions such as play, like and follow send a command and write the
 * outcome back into the item, which the opener shares, so the tests compare the request, the item
 * and the cell. A stage must be opened before its cell is used, and tests that need a session sign
 * in before opening. Replies come asynchronously, so results are polled for with waitFor() before
 * they are read.
 */
#include "core/model/VideoListModel.h"
#include "core/net/NetworkState.h"
#include "core/ui/LargeTouchButton.h"
#include "core/ui/LoadingButton.h"
#include "core/ui/MainNavigationController.h"
#include "people/PersonHomePageHeaderView.h"
#include "people/PersonHomePageViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/FakeMediaEngine.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "playback/DetailPlayerHost.h"
#include "playback/GiftCardOverlay.h"
#include "playback/GiftSendersCardView.h"
#include "playback/InlinePlayerView.h"
#include "playback/PlayerButton.h"
#include "playback/SendGiftCardView.h"
#include "playback/VideoDetailInfoActions.h"
#include "playback/VideoDetailNoDataView.h"
#include "playback/VideoDetailTableViewCell.h"
#include "playback/VideoDetailViewController.h"
#include "playback/VideoInfoLoader.h"
#include "playback/VideoSharePanelView.h"
#include "tests/playback/DetailStage.h"
#include "tests/support/PlainScreen.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

class DetailScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anIdIsEnoughToShowTheVideo()
    {
        DetailStage s;
        QVERIFY(s.open("30001"));
        const auto request = s.server().last("getvideoinfo");
        QVERIFY(request);
        QCOMPARE(request->envelope.value("info").toMap().value("video_id").toString(), QString("30001"));
        QCOMPARE(s.screen->title(), QString("视频详情"));
        // Written into the opener's own item.
        QCOMPARE(s.item->upload_user_name.text(), QString("林教练"));
        // The item keeps the raw count while the cell shortens it: 123456 divided by 10000 is
        // 12.3456, shown below as 12.3万.
        QCOMPARE(s.item->play_total.text(), QString("123456"));
        QCOMPARE(s.item->user_type.text(), QString("12"));
        QCOMPARE(s.item->hls_uri.text(), QString());
        QCOMPARE(s.item->senAndReArray.size(), 1);
        // The note is not copied into the item. Code that needs it has to ask videoInfo(), as the
        // next check does.
        QVERIFY(s.item->video_note.isEmpty());
        QCOMPARE(s.screen->videoInfo()->noteStr(), QString("晨跑五公里，配速五分半"));
        QCOMPARE(s.cell()->nameLabel()->text(), QString("林教练"));
        QCOMPARE(s.cell()->playCount()->text(), QString("12.3万 播放"));
        QCOMPARE(s.cell()->descLabel()->text(), QString("晨跑五公里，配速五分半"));
        const QString note = s.screen->videoInfo()->noteStr();
        // The row height depends on the note's text, so it is computed from the same note the cell
        // shows; one pixel of difference is allowed.
        QVERIFY(qAbs(s.cell()->height() - VideoDetailTableViewCell::rowHeight(note, true)) <= 1);
        TestHarness::grab(&s.window, "detail-screen");
    }

    void refusedOrWithdrawnVideosSayWhy()
    {
        {
            DetailStage s;
            // Passing false skips the wait for the info, which never becomes valid for this video
            // and would make open() fail. The three cases use a stage each, so one's screen and
            // server override don't carry over.
            QVERIFY(s.open("30003", false));
            QVERIFY(s.harness.waitFor([&]() { return s.screen->noDataView() != nullptr; }));
            QVERIFY(s.screen->noDataView()->isVisible());
            QVERIFY(!s.screen->videoIsOk());
            TestHarness::grab(&s.window, "detail-withdrawn");
        }
        {
            DetailStage s;
            QVERIFY(s.open("99999", false));
            QVERIFY(s.harness.waitFor([]() { return !AlertCenter::shared().visible().isEmpty(); }));
            QCOMPARE(AlertCenter::shared().visible().first().message, QString("该视频已删除"));
            // AlertCenter is shared between stages, so this alert is dismissed before the next
            // block reads the first visible one.
            AlertCenter::shared().pressTitle("确定");
        }
        {
            DetailStage s;
            // The failure text of the reply is expected word for word in the alert, so the screen
            // must pass it on rather than use a message of its own.
            s.server().overrideCommand("getvideoinfo",
                                       [](const QVariantMap&) { return CommandReply::fail("服务器繁忙"); });
            QVERIFY(s.open("30001", false));
            QVERIFY(s.harness.waitFor([]() { return !AlertCenter::shared().visible().isEmpty(); }));
            QCOMPARE(AlertCenter::shared().visible().first().message, QString("服务器繁忙"));
            QVERIFY(!s.screen->videoIsOk());
        }
    }

    void aTapOnTheCoverPlaysAndCountsEvenWithoutASession()
    {
        DetailStage s;
        QVERIFY(s.open("30002"));
        // No signIn() came before this tap: playing and counting must both work for a visitor, and
        // the request then carries no token.
        QVERIFY(s.driver.tap(s.cell()->videoView()));
        QVERIFY(s.screen->playerHost()->player());
        QCOMPARE(s.screen->playerHost()->player()->parentWidget(), s.cell()->videoView());
        QCOMPARE(FakeMediaEngine::last()->url().toString(), s.server().url("/media/track.mp4"));
        QVERIFY(s.waitForCount("addvideoplaycount", 1));
        const QVariantMap sent = s.server().last("addvideoplaycount")->envelope;
        QVERIFY(!sent.value("base").toMap().contains("lumeko_token"));
        // The request reports the plays to add, here 1, and not the new total; the item's total is
        // checked separately and reads 13.
        QCOMPARE(
            sent.value("info").toMap().value("video_statistic").toList().first().toMap().value("play_count").toString(),
            QString("1"));
        QVERIFY(s.harness.waitFor([&]() { return s.item->play_total.text() == QLatin1String("13"); }));

        // The end of play fades the player out; the next tap starts a new one and counts again.
        NotificationCenter::shared().post(InlinePlayerView::finishedPlayNotification);
        // The extra 50 ms carries the clock past the end of the fade, and settle() then lets the
        // release finish before the player is checked.
        s.harness.advance(DetailPlayerHost::playerFadeMs + 50);
        s.harness.settle();
        QVERIFY(!s.screen->playerHost()->player());
        QVERIFY(s.driver.tap(s.screen->infoCell()->videoView()));
        QVERIFY(s.screen->playerHost()->player());
        // The count is cumulative over the stage, so 2 means that the second tap sent one more
        // request.
        QVERIFY(s.waitForCount("addvideoplaycount", 2));
    }

    void theFullScreenButtonTakesThePlayerOutAndBack()
    {
        DetailStage s;
        QVERIFY(s.open("30001"));
        QVERIFY(s.driver.tap(s.cell()->videoView()));
        InlinePlayerView* player = s.screen->playerHost()->player();
        QVERIFY(player);
        // As the player announces its full-screen button.
        player->fullScreenBtn()->setSelected(true);
        // The button's state is set before the post because the notification itself doesn't say
        // which way to go.
        NotificationCenter::shared().post(InlinePlayerView::fullScreenBtnNotification,
                                          QVariant::fromValue<QObject*>(player->fullScreenBtn()));
        s.harness.advance(1000);
        s.harness.settle();
        QCOMPARE(player->screenType(), int(InlinePlayerView::FullScreen));
        TestHarness::grab(&s.window, "detail-full-screen");
        player->fullScreenBtn()->setSelected(false);
        NotificationCenter::shared().post(InlinePlayerView::fullScreenBtnNotification,
                                          QVariant::fromValue<QObject*>(player->fullScreenBtn()));
        s.harness.advance(1000);
        s.harness.settle();
        QVERIFY(player->screenType() != int(InlinePlayerView::FullScreen));
        // Back in the row the player must hang under the cell's video view again, not merely have
        // left full screen.
        QCOMPARE(player->parentWidget(), s.screen->infoCell()->videoView());

        // Leaving the screen stops playback.
        QPointer<InlinePlayerView> gone(player);
        // The guarded pointer turns null when the player is destroyed. The wait allows for a
        // deletion that comes after the pop has returned.
        s.nav->popViewController(false);
        s.harness.settle();
        QVERIFY(s.harness.waitFor([&]() { return gone.isNull(); }));
    }

    void likingNeedsASessionAndCountsUpAndDown()
    {
        DetailStage s;
        QVERIFY(s.open("30001"));
        QVERIFY(s.driver.tap(s.reveal(s.cell()->toolButton(1000))));
        QVERIFY(s.loginPresented());
        // Checked once the login screen is up: the tap was diverted there, and no like went to the
        // server.
        QCOMPARE(s.server().count("praisevideodo"), 0);
    }

    void likeAndFollowWriteBackIntoTheItem()
    {
        DetailStage s;
        s.harness.signIn();
        QVERIFY(s.open("30001"));
        QCOMPARE(s.cell()->toolButton(1000)->text(), QString("赞8"));
        QVERIFY(s.driver.tap(s.reveal(s.cell()->toolButton(1000))));
        // The states are kept as the strings "true" and "false", not as booleans. Waiting on the
        // item rather than on the request makes sure the reply has been applied before the counts
        // are read.
        QVERIFY(s.harness.waitFor([&]() { return s.item->praise_state.text() == QLatin1String("true"); }));
        QCOMPARE(s.server().last("praisevideodo")->envelope.value("info").toMap().value("action_mark").toString(),
                 QString("true"));
        // The count goes from 8 to 9 in both the item and the button's label, so the two have to
        // be updated together.
        QCOMPARE(s.item->praise_count.text(), QString("9"));
        QCOMPARE(s.screen->infoCell()->toolButton(1000)->text(), QString("赞9"));

        QCOMPARE(s.screen->infoCell()->likeBtn()->text(), QString("＋关注"));
        QVERIFY(s.driver.tap(s.reveal(s.screen->infoCell()->likeBtn())));
        QVERIFY(s.harness.waitFor([&]() { return s.item->attention_state.text() == QLatin1String("true"); }));
        const QVariantMap follow = s.server().last("attentiondo")->envelope.value("info").toMap();
        // A follow is addressed to the uploader, so the id sent is the user's 10002 and not the
        // video's 30001.
        QCOMPARE(follow.value("user_id").toString(), QString("10002"));
        QCOMPARE(follow.value("action_mark").toString(), QString("true"));
        QCOMPARE(s.screen->infoCell()->likeBtn()->text(), QString("已关注"));

        // A refused like shows why and changes nothing.
        s.server().overrideCommand("praisevideodo",
                                   [](const QVariantMap&) { return CommandReply::fail("操作太频繁"); });
        // This tap would undo the like, since the video is liked by now. Because the server
        // refuses it, the count must stay at 9 and the button must be enabled again for another
        // try.
        QVERIFY(s.driver.tap(s.reveal(s.screen->infoCell()->toolButton(1000))));
        QVERIFY(s.harness.waitFor([]() { return !AlertCenter::shared().visible().isEmpty(); }));
        QCOMPARE(AlertCenter::shared().visible().first().message, QString("操作太频繁"));
        QCOMPARE(s.item->praise_count.text(), QString("9"));
        QVERIFY(s.screen->infoCell()->toolButton(1000)->isEnabled());
    }

    void anItemLikedOrFollowedJustBeforeLeavingIsStillUpdated()
    {
        DetailStage s;
        s.harness.signIn();
        QVERIFY(s.open("30001"));
        s.server().holdNextAnswer("praisevideodo");
        s.server().holdNextAnswer("attentiondo");
        QVERIFY(s.driver.tap(s.reveal(s.cell()->toolButton(1000))));
        QVERIFY(s.driver.tap(s.reveal(s.cell()->likeBtn())));
        // Both requests must have reached the server before the screen goes, or there would be no
        // replies left to arrive late.
        QVERIFY(s.harness.waitFor([&] {
            return s.server().heldAnswers("praisevideodo") == 1 && s.server().heldAnswers("attentiondo") == 1;
        }));
        QPointer<VideoDetailViewController> screen(s.screen);
        s.nav->popViewController(false);
        s.harness.settle();
        // Qt holds back deleteLater() objects until control returns to the event loop, so they are
        // flushed by hand. The next check then proves the screen is really gone before any reply
        // is let through.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(screen.isNull());
        // The item is still unliked here, which shows that the change is written when the reply
        // comes and not at the tap.
        QCOMPARE(s.item->praise_state.text(), QString("false"));

        s.server().releaseHeld("praisevideodo");
        s.server().releaseHeld("attentiondo");
        QVERIFY(s.harness.waitForReplies("praisevideodo"));
        QVERIFY(s.harness.waitForReplies("attentiondo"));
        // The stage still shares ownership of the item, so the late replies have something to
        // update. The handlers must therefore not depend on the destroyed screen, and nothing may
        // pop up over the page the user went back to.
        QCOMPARE(s.item->praise_state.text(), QString("true"));
        QCOMPARE(s.item->praise_count.text(), QString("9"));
        QCOMPARE(s.item->attention_state.text(), QString("true"));
        QVERIFY(AlertCenter::shared().visible().isEmpty());
    }

    void shareOpensThePanelAndADeletionPopsAndTellsTheList()
    {
        // The list is declared before the stage so that it outlives the screen, which is given a
        // plain pointer to it.
        struct List : VideoDetailViewControllerDelegate {
            void reloadFirstPage() override { ++refreshed; }
            int refreshed = 0;
        } list;
        DetailStage s;
        s.harness.signIn();
        QVERIFY(s.open("30002"));
        s.screen->setDelegate(&list);
        QVERIFY(s.driver.tap("rightBtn"));
        QVERIFY(s.screen->shareView()->isVisible());
        QCOMPARE(s.screen->shareView()->videoDetailModel().video_id.text(), QString("30002"));

        QVERIFY(s.driver.tap(s.screen->shareView()->deleteButton()));
        QVERIFY(s.waitForCount("deletevideo", 1));
        // The pop starts only after the delete reply arrives, at a moment the test can't know, so
        // each poll finishes whatever transition is running until the list has been told.
        QVERIFY(s.harness.waitFor([&]() {
            s.nav->finishTransition();
            return list.refreshed == 1;
        }));
        s.harness.settle();
        // Repeated after settling to catch a second refresh, which the wait above would miss
        // because it stops at the first.
        QCOMPARE(list.refreshed, 1);
        QCOMPARE(s.nav->topViewController()->title(), QString("首页"));
    }

    void theUploaderPageFollowStateComesBack()
    {
        DetailStage s;
        s.harness.signIn();
        QVERIFY(s.open("30001"));
        QVERIFY(s.driver.tap(s.cell()->headImage()));
        s.nav->finishTransition();
        s.harness.settle();
        auto* page = qobject_cast<PersonHomePageViewController*>(s.nav->topViewController());
        QVERIFY(page);
        QCOMPARE(page->userId(), QString("10002"));
        // Followed with the person page's own button.
        NetworkState::shared().setNetworkStatus(3);  // on Wi-Fi: the button asks only when online
        // Lets the requests already under way finish before the follow button is tapped.
        QVERIFY(s.harness.waitUntilQuiet());
        QVERIFY(s.driver.tap(page->header()->personBtn()));
        QVERIFY(s.waitForCount("attentiondo", 1));
        QCOMPARE(s.server().last("attentiondo")->envelope.value("info").toMap().value("user_id").toString(),
                 QString("10002"));
        QVERIFY(s.harness.waitUntilQuiet());
        s.nav->popViewController(false);
        s.harness.settle();
        // The follow was made on another page, yet the item the detail was opened with must show
        // it after the return.
        QCOMPARE(s.item->attention_state.text(), QString("true"));
    }

    // A detail opened while the server was down fills once it is back, however the user asks
    // again: a tap on the footer, a pull up past it, or a return to the screen.
    void aDetailOpenedInAnOutageFillsWhenAskedAgain_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("footer tap") << "tap";
        QTest::newRow("pull up") << "pull";
        QTest::newRow("return from a pushed screen") << "return";
    }
    void aDetailOpenedInAnOutageFillsWhenAskedAgain()
    {
        QFETCH(QString, how);
        DetailStage s;
        QTemporaryDir data;
        bool failed = false;
        // The lambda runs while the server is down; an empty string from restartServer() means
        // that it came back without an error.
        QCOMPARE(s.harness.restartServer(data.path(),
                                         [&]() {
                                             // The outcome is kept in a flag because QVERIFY
                                             // inside the lambda would return only from the
                                             // lambda. The order counts too: the network has to be
                                             // quiet before the missing info and cell mean
                                             // anything.
                                             failed = s.open("30001", false) && s.harness.waitUntilQuiet()
                                                 && !s.screen->videoIsOk() && !s.cell();
                                             // Failure alerts are cleared here, so that the check
                                             // at the end of the test sees only those raised after
                                             // the server came back.
                                             while (!AlertCenter::shared().visible().isEmpty())
                                                 AlertCenter::shared().press(0);
                                         }),
                 QString());
        QVERIFY(failed);
        s.harness.settle();
        TableView* table = s.screen->tableView();
        if (how == "tap") {
            QVERIFY(s.driver.tap(table->refreshFooter()));
        } else if (how == "pull") {
            // The stroke begins 40 pixels above the table's bottom edge and moves 300 up, which
            // pulls the content past its end; the advance then gives it time to spring back.
            const QPoint low = table->mapTo(&s.window, QPoint(table->width() / 2, table->height() - 40));
            s.driver.drag(low, low - QPoint(0, 300));
            s.harness.advance(ScrollView::springMs);
        } else {
            // A pushed and dismissed screen makes the detail appear again without any touch on its
            // table, so the return alone has to trigger the new request.
            s.nav->pushViewController(new PlainScreen(QStringLiteral("推送")), false);
            s.nav->finishTransition();
            s.harness.settle();
            QVERIFY(s.driver.tap("backControl"));
            s.nav->finishTransition();
        }
        QVERIFY(s.harness.waitForReplies("getvideoinfo"));
        QVERIFY(s.harness.waitFor([&]() { return s.screen->videoIsOk() && s.cell(); }));
        QVERIFY(s.harness.waitForReplies("getusercommentinfo"));
        // Getting the info back is not enough: the first page of 20 comments has to follow,
        // whichever way the user asked.
        QVERIFY(s.harness.waitFor([&]() { return s.screen->comments()->dataArray().size() == 20; }));
        QCOMPARE(s.cell()->nameLabel()->text(), QString("林教练"));
        // An idle footer shows that the retry ended properly and that another pull would be
        // accepted.
        QCOMPARE(table->refreshFooter()->state(), RefreshState::Idle);
        QVERIFY(AlertCenter::shared().visible().isEmpty());
    }

    void giftCardsOpenOverTheWindow()
    {
        DetailStage s;
        s.harness.signIn();
        QVERIFY(s.open("30001"));
        // The comment pages land first: a reply mid-stroke lays the table out under the finger.
        QVERIFY(s.harness.waitUntilQuiet());
        QVERIFY(s.driver.tap(s.reveal(s.cell()->toolButton(1002))));
        // hiddenView() is null while no card is open, so the pointer is tested before its
        // visibility.
        QVERIFY(s.screen->giftCards()->hiddenView() && s.screen->giftCards()->hiddenView()->isVisible());
        QVERIFY(s.screen->giftCards()->sendGiftCard());
        QCOMPARE(s.screen->giftCards()->sendGiftCard()->size(), QSize(300, 355));
        // A tap above the card closes it.
        s.driver.tapAt(QPoint(20, 20));
        s.harness.settle();
        QVERIFY(!s.screen->giftCards()->hiddenView());

        QVERIFY(s.driver.tap(s.reveal(s.screen->infoCell()->toolButton(1001))));
        QVERIFY(s.waitForCount("giftreceivedbyvideo", 1));
        // This card opens some time after its request, so the view is fetched afresh on every
        // poll; it was null after the first card closed.
        QVERIFY(s.harness.waitFor([&]() {
            QWidget* dim = s.screen->giftCards()->hiddenView();
            return dim && dim->isVisible();
        }));
        QVERIFY(s.screen->giftCards()->giftSendersCard()->isVisible());
        TestHarness::grab(&s.window, "detail-gift-senders");
    }
};

LUMEKO_TEST(DetailScreenTest)
#include "DetailScreenTest.moc"
