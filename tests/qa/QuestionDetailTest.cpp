/*
 * Drives the question detail screen from its load to the paid play of an answer. A test opens the
 * detail through loadedDetail(), taps the video with play() and, where the clip has to finish,
 * moves the fake engine and the clock on with playToTheEnd(). A play does two things that are
 * checked apart: it puts a player into the detail's player host, and it sends an "onlookanswer"
 * order unless the answer is paid for or an order is already under way. The dev server's reply
 * filter, failures, overrides and held answers set up the edge cases, and its request counts show
 * whether an order was sent.
 */
#include "core/ui/Toast.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/FakeMediaEngine.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/AlertView.h"
#include "playback/DetailPlayerHost.h"
#include "playback/InlinePlayerView.h"
#include "playback/PlayerButton.h"
#include "playback/VideoFailedView.h"
#include "qa/QuestionDetailTableViewCell.h"
#include "qa/QuestionDetailViewController.h"
#include "qa/QuestionListPage.h"
#include "qa/QuestionTabViewController.h"
#include "shared/QuestionTableViewCell.h"
#include "tests/qa/QaStage.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {
// The detail table is read as a single row, row 0; the result is null when the cell there is of
// another class.
QuestionDetailTableViewCell* detailRow(QuestionDetailViewController* detail)
{
    return qobject_cast<QuestionDetailTableViewCell*>(detail->detailTableView()->cellForRow(IndexPath::forRow(0)));
}

// `loads` is the number of "getquestioninfo" replies since the stage began, not since this call: a
// second detail in the same stage passes 2, or the wait would be met by the first reply. Null
// means that the reply did not come. A failed reply still counts as one, so the failure test gets
// its detail too.
QuestionDetailViewController* loadedDetail(QaStage& stage, const QString& questionId, int loads = 1)
{
    QuestionDetailViewController* detail = stage.openDetail(questionId);
    if (!stage.harness.waitForReplies("getquestioninfo", loads))
        return nullptr;
    stage.harness.settle();
    return detail;
}

// The answerer's count of answers at the edges of how the detail shows counts: 100000 for
// question 40002 and none at all for 40001, the rest of each detail as the server keeps it.
void answerCountsAtTheEdges(QaStage& stage)
{
    stage.harness.server().setReplyFilter([](const QVariantMap& reply) {
        static const QHash<QString, QString> counts{{"40002", "100000"}, {"40001", ""}};
        QVariantMap data = reply.value("data").toMap();
        const QString id = data.value("question_id").toString();
        // The filter sees the replies to other commands as well; those without an answer count, or
        // for a question not listed above, pass unchanged.
        if (!data.contains("answer_observed_total") || !counts.contains(id))
            return reply;
        data.insert("answer_total", counts.value(id));
        QVariantMap changed = reply;
        // toMap() gave a copy, so the changed data has to be put back into the reply.
        changed.insert("data", data);
        return changed;
    });
}

// A tap on the video; the player, once made, lies over the video area.
void play(QaStage& stage, QuestionDetailViewController* detail)
{
    stage.tap(detailRow(detail)->videoView());
}

// The clip plays to its end; the player fades out and goes.
void playToTheEnd(QaStage& stage, FakeMediaEngine* engine = FakeMediaEngine::last())
{
    // The default engine is looked up at each call, so it is the latest one made by then. A test
    // that makes another player in between has to keep its own engine and pass it in.
    engine->becomeReady(2);
    // 2000 ms for the clip made ready with a length of 2, then the fade, then 100 ms to spare so
    // that the fade's end is surely past.
    stage.harness.advance(2000 + DetailPlayerHost::playerFadeMs + 100);
    stage.harness.settle();
}
}

class QuestionDetailTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aPrivateQuestionShowsTheLockAndNoShareButton()
    {
        QaStage stage;
        answerCountsAtTheEdges(stage);
        auto* detail = loadedDetail(stage, "40002");
        QVERIFY(detail);
        QCOMPARE(detail->title(), QString("vu详情"));
        QVERIFY(detailRow(detail)->privateImage()->isVisibleTo(detailRow(detail)));
        QVERIFY(!detail->shareBtn()->isVisibleTo(detail->shareBtn()->parentWidget()));
        // From 100000 on the count is given in units of 10000 with one decimal: 100000 / 10000 is
        // 10.0.
        QCOMPARE(detailRow(detail)->questionNum()->text(), QString("回答：10.0万"));
        QVERIFY(!detailRow(detail)->moneyNum()->isVisibleTo(detailRow(detail)));
        TestHarness::grab(&stage.window, "qa-detail-private");

        // Pushed over the private detail in the same stage, hence the second reply to wait for.
        auto* open = loadedDetail(stage, "40001", 2);
        QVERIFY(open);
        QVERIFY(!detailRow(open)->privateImage()->isVisibleTo(detailRow(open)));
        QVERIFY(open->shareBtn()->isVisibleTo(open->shareBtn()->parentWidget()));
        QCOMPARE(detailRow(open)->questionNum()->text(), QString("回答：0"));
        // The server's count was the empty text, so the model itself holds "0", not just the
        // label.
        QCOMPARE(open->model().answer_total.text(), QString("0"));
        // A star answerer's mark and gender icon sit side by side after the name.
        auto* star = detailRow(open)->findChild<QLabel*>("vipImage");
        auto* gender = detailRow(open)->findChild<QLabel*>("sexImage");
        // The two places are compared only when the mark is shown; a hidden mark may keep any
        // geometry.
        if (star->isVisibleTo(detailRow(open)))
            QVERIFY(!star->geometry().intersects(gender->geometry()));
        TestHarness::grab(&stage.window, "qa-detail-public");
    }

    void bothDetailsFitTheSmallScreen()
    {
        QaStage stage(QStringLiteral("13800138000"), QSize(320, 480));
        auto* hidden = loadedDetail(stage, "40002");
        QVERIFY(hidden);
        // The video spans the whole width of the small screen.
        QCOMPARE(detailRow(hidden)->videoView()->width(), 320);
        TestHarness::grab(&stage.window, "qa-detail-private-320x480");
        auto* open = loadedDetail(stage, "40001", 2);
        QVERIFY(open);
        QVERIFY(open->shareBtn()->isVisibleTo(open->shareBtn()->parentWidget()));
        TestHarness::grab(&stage.window, "qa-detail-public-320x480");
    }

    void aDetailThatDidNotComeShowsNoRowAndAToast()
    {
        QaStage stage;
        // Set before the detail opens, since opening it sends the request.
        stage.harness.server().failCommand("getquestioninfo");
        auto* detail = loadedDetail(stage, "40001");
        QVERIFY(detail);
        QCOMPARE(detail->detailTableView()->numberOfRows(0), 0);
        QCOMPARE(Toast::visibleToasts().size(), 1);
        const QList<QLabel*> toasts = Toast::visibleToasts();
        QCOMPARE(toasts.first()->text(), QString("获取详情信息失败"));
        QCOMPARE(stage.alertTexts(), QStringList{"您的网络不给力,请检测网络"});
        // Both come up in the middle of the screen: the toast keeps clear of the alert's text.
        QWidget* alert = stage.window.alertView();
        QVERIFY(ScreenDriver::isShown(alert));
        // Both frames are mapped to the window, because geometry relative to different parents
        // could not be compared.
        const QRect alertFrame(alert->mapTo(&stage.window, QPoint(0, 0)), alert->size());
        const QRect toastFrame(toasts.first()->mapTo(&stage.window, QPoint(0, 0)), toasts.first()->size());
        const auto text = [](const QRect& r) {
            return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        QVERIFY2(!alertFrame.intersects(toastFrame), qPrintable(text(alertFrame) + " / " + text(toastFrame)));
        QVERIFY(stage.window.rect().contains(toastFrame));
        TestHarness::grab(&stage.window, QStringLiteral("qa-detail-failed-alert-and-toast"));
    }

    void anAnswerThatFailsToLoadSaysSoAndATapTriesAgain()
    {
        QaStage stage;
        QuestionDetailViewController* detail = loadedDetail(stage, "40001");
        QVERIFY(detail);
        play(stage, detail);
        QVERIFY(stage.harness.waitForReplies("onlookanswer"));
        stage.harness.settle();
        InlinePlayerView* player = detail->playerHost()->player();
        QVERIFY(player);
        FakeMediaEngine* engine = FakeMediaEngine::last();
        engine->fail();
        stage.harness.settle();
        QVERIFY(player->failedView() && ScreenDriver::isShown(player->failedView()));
        QCOMPARE(player->failedView()->textLabel()->text(), QString("视频加载失败"));
        TestHarness::grab(&stage.window, "answer-player-failed");

        // The count is taken before the tap, so that the check below sees exactly one more
        // opening, and on the same engine: the retry makes no new one.
        const int opened = engine->openCount();
        QVERIFY(stage.driver.tap(player->failedView()));
        stage.harness.settle();
        QCOMPARE(engine->openCount(), opened + 1);
        QVERIFY(!player->failedView()->isVisible());
        // Asking again is no new order.
        QCOMPARE(stage.harness.server().count("onlookanswer"), 1);
    }

    void anUnpaidPlayOrdersOnceAndTheListRowIsMarkedPaid()
    {
        QaStage stage;
        auto* tab = stage.openTab();
        QVERIFY(stage.harness.waitForReplies("topquestionrecommend"));
        stage.harness.settle();
        // The row and the model behind it are kept from here on: the order sent by the detail
        // screen has to change this list's item as well.
        QuestionListPage* list = tab->careChose();
        auto* row = qobject_cast<QuestionTableViewCell*>(list->table()->cellForRow(IndexPath::forRow(0)));
        QVERIFY(stage.driver.tap(row->iconImage(), QPoint(10, 10)));
        stage.finishTransitions();
        auto* detail = qobject_cast<QuestionDetailViewController*>(stage.nav->topViewController());
        QVERIFY(detail);
        // The chosen answers read most watched first.
        QCOMPARE(detail->questionID(), list->items().first()->question_id.text());
        QVERIFY(stage.harness.waitForReplies("getquestioninfo"));
        stage.harness.settle();

        play(stage, detail);
        QVERIFY(detail->playerHost()->player());
        QCOMPARE(FakeMediaEngine::last()->url().toString(), stage.harness.server().url("/media/answer-clip.mp4"));
        QVERIFY(stage.harness.waitForReplies("onlookanswer"));
        stage.harness.settle();
        const auto order = stage.harness.server().last("onlookanswer");
        // The whole map is compared, so a field added to the order's info would fail here too.
        QCOMPARE(order->envelope.value("info").toMap(),
                 (QVariantMap{{"question_id", detail->questionID()}, {"onlook_price", "100"}}));
        const QString time = order->envelope.value("base").toMap().value("time").toString();
        // Digits, a dot and exactly six decimals, such as "1700000000.123456"; the anchors refuse
        // anything before or after.
        static const QRegularExpression orderTime("^[0-9]+\\.[0-9]{6}$");
        QVERIFY2(orderTime.match(time).hasMatch(), qPrintable(time));
        QCOMPARE(detail->model().observe_state.text(), QString("1"));
        // The detail and the list page both show the answer as paid once the order is answered.
        QCOMPARE(list->items().first()->observe_state.text(), QString("1"));

        // The first player has to be gone before the video is tapped again. The second play then
        // makes a player, but the order count stays at 1 because the answer is paid for.
        playToTheEnd(stage);
        play(stage, detail);
        stage.harness.settle();
        QVERIFY(detail->playerHost()->player());
        QCOMPARE(stage.harness.server().count("onlookanswer"), 1);
    }

    void anotherPlayersEndLeavesThisPlayerPlaying()
    {
        QaStage stage;
        auto* detail = loadedDetail(stage, "40001");
        play(stage, detail);
        QVERIFY(stage.harness.waitForReplies("onlookanswer"));
        // Kept before the other player is made, as last() might name that one's engine afterwards.
        FakeMediaEngine* mine = FakeMediaEngine::last();
        // A player of a screen further down the stack reaches its end.
        InlinePlayerView other(QRect(0, 0, 100, 60), "file:///other.mp4");
        // The two notifications carry different objects: the end of play names the player, the
        // closing names its close button. The host has to compare each with its own before it
        // removes anything.
        NotificationCenter::shared().post(InlinePlayerView::finishedPlayNotification,
                                          QVariant::fromValue<QObject*>(&other));
        NotificationCenter::shared().post(InlinePlayerView::closeVideoNotification,
                                          QVariant::fromValue<QObject*>(other.closeBtn()));
        // Longer than the fade, so a player wrongly told to go would be gone by the check.
        stage.harness.advance(DetailPlayerHost::playerFadeMs + 100);
        QVERIFY(detail->playerHost()->player());
        playToTheEnd(stage, mine);
        QVERIFY(!detail->playerHost()->player());
    }

    void aSecondPlayWhileTheOrderIsUnderWayOrdersNothing()
    {
        QaStage stage;
        auto* detail = loadedDetail(stage, "40001");
        // Held before the tap, so that the order stays unanswered through the whole first clip.
        stage.harness.server().holdNextAnswer("onlookanswer");
        play(stage, detail);
        QVERIFY(detail->orderUnderWay());
        // One held answer shows that the order has reached the server and that the second play
        // really falls into the wait.
        QVERIFY(stage.harness.waitFor([&] { return stage.harness.server().heldAnswers("onlookanswer") == 1; }));
        playToTheEnd(stage);
        play(stage, detail);
        stage.harness.server().releaseHeld("onlookanswer");
        QVERIFY(stage.harness.waitForReplies("onlookanswer"));
        stage.harness.settle();
        // Counted after the release and a settle, so an order that had merely been queued behind
        // the first would show up as well.
        QCOMPARE(stage.harness.server().count("onlookanswer"), 1);
        QVERIFY(!detail->orderUnderWay());
    }

    void aRefusedOrderAlertsAndTheNextPlayOrdersAgain()
    {
        QaStage stage;
        auto* detail = loadedDetail(stage, "40001");
        // The reply arrives but carries a refusal, which is a different case from a request that
        // fails.
        stage.harness.server().overrideCommand("onlookanswer",
                                               [](const QVariantMap&) { return CommandReply::fail("余额不足"); });
        play(stage, detail);
        QVERIFY(stage.harness.waitForReplies("onlookanswer"));
        stage.harness.settle();
        QCOMPARE(stage.alertTexts(), QStringList{"余额不足"});
        AlertCenter::shared().pressTitle("确定");
        // A refusal leaves the answer unpaid and ends the order, and these two together let the
        // next play order again.
        QCOMPARE(detail->model().observe_state.text(), QString("0"));
        QVERIFY(!detail->orderUnderWay());
        playToTheEnd(stage);
        // The refusal did not keep the clip from playing; the player goes at the clip's end as
        // usual.
        QVERIFY(!detail->playerHost()->player());
        QVERIFY(detailRow(detail));
        play(stage, detail);
        QVERIFY(detail->playerHost()->player());
        // Two replies in all: the refused order and the new one.
        QVERIFY(stage.harness.waitForReplies("onlookanswer", 2));
    }

    void withNothingToPlayNothingIsOrdered()
    {
        QaStage stage;
        auto* detail = loadedDetail(stage, "40003");
        play(stage, detail);
        stage.harness.settle();
        QCOMPARE(stage.alertTexts(), QStringList{"暂没有此资源"});
        QVERIFY(!detail->playerHost()->player());
        // With no player made, no order may go out either, so the user does not pay for an answer
        // that cannot be seen.
        QCOMPARE(stage.harness.server().count("onlookanswer"), 0);
    }

    void signedOutAPlayPresentsTheLoginScreen()
    {
        // Braces, because with parentheses this line would declare a function. The empty mobile
        // skips the sign-in.
        QaStage stage{QString()};
        auto* detail = loadedDetail(stage, "40001");
        // The detail loads without a session, and its request carries no token.
        QVERIFY(
            !stage.harness.server().last("getquestioninfo")->envelope.value("base").toMap().contains("lumeko_token"));
        play(stage, detail);
        QCOMPARE(stage.presentedScreen(), QString("LoginViewController"));
        QVERIFY(!detail->playerHost()->player());
        // Settling first gives an order sent by mistake the time to reach the server before the
        // count is read.
        stage.harness.settle();
        QCOMPARE(stage.harness.server().count("onlookanswer"), 0);
    }
};

LUMEKO_TEST(QuestionDetailTest)

#include "QuestionDetailTest.moc"
