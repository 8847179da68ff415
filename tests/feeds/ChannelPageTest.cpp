/*
 * Runs a channel's page inside the home tab against the test server and checks when it asks for
 * items, what it sends and what remains on screen when the answer is bad. A tap on the strip
 * starts getvideobykindtag for that channel's tag; the answer fills the page's feed, and the
 * loading sign goes away. Scrolling to the end asks for the next page, and the RefreshHomePage
 * notification starts over from page 0. Several cases replace the server's answer to refuse it,
 * hold it back or supply texts of a chosen length. Request counts add up from the launch, so a
 * test waits for the total it expects.
 */
#include "core/model/VideoListModel.h"
#include "core/ui/LoadingOverlays.h"
#include "core/ui/PageLoadingView.h"
#include "feeds/ChannelPageViewController.h"
#include "feeds/ChannelStripView.h"
#include "feeds/HomeChannelPages.h"
#include "feeds/HomeViewController.h"
#include "feeds/WaterfallFeed.h"
#include "feeds/WaterfallMetrics.h"
#include "feeds/WaterfallVideoCollectionViewCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "tests/feeds/HomeTab.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <atomic>
#include <future>

namespace {
struct ChannelTab {
    explicit ChannelTab(bool signedIn = false, QSize screen = QSize(375, 667)) : tab(screen)
    {
        if (signedIn)
            tab.harness.signIn();
        tab.launch();
        // The outcome is kept for the test to check, because a QVERIFY in here would return from
        // the constructor alone.
        launched = tab.waitForHome();
    }
    // The page of the channel with that kind tag.
    ChannelPageViewController* page(const QString& tag) const
    {
        // Looks a page up by its tag, so a test does not depend on the order of the strip. The
        // result is null when no channel has the tag or when its controller is of another class.
        for (const auto& channel : tab.home()->pages().channelPages())
            if (channel.loadDataTag == tag)
                return qobject_cast<ChannelPageViewController*>(channel.controller.data());
        return nullptr;
    }
    // Copies the envelopes in the order the server lists them. The tests read the first as the
    // oldest request and the last as the newest.
    QList<QVariantMap> sent()
    {
        QList<QVariantMap> all;
        for (const ReceivedRequest& request : tab.server().received("getvideobykindtag"))
            all.append(request.envelope);
        return all;
    }
    HomeTab tab;
    bool launched = false;
};

// The items differ in their note alone, so a difference between their cells comes from the text.
QVariantMap item(const QString& note)
{
    return {{"element_type", "1"}, {"video_id", "41000"}, {"video_uri", "file:///v.mp4"}, {"video_note", note}};
}
}

class ChannelPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadsOnceOnTheFirstSwitchWithoutTheToken_data()
    {
        QTest::addColumn<bool>("signedIn");
        // Both rows run the same checks: the request must leave the token out even for a signed-in
        // user.
        QTest::newRow("signed out") << false;
        QTest::newRow("signed in") << true;
    }
    void loadsOnceOnTheFirstSwitchWithoutTheToken()
    {
        QFETCH(bool, signedIn);
        ChannelTab c(signedIn);
        QVERIFY(c.launched);
        ChannelPageViewController* football = c.page("11");
        QVERIFY(football);
        QCOMPARE(football->pageName(), QString("足球"));
        // Launching the tab creates the page but loads nothing for it; the first switch to it does
        // that.
        QCOMPARE(c.tab.server().count("getvideobykindtag"), 0);

        QVERIFY(c.tab.tapChannel(2));
        QVERIFY(c.tab.harness.waitForReplies("getvideobykindtag"));
        const QVariantMap envelope = c.sent().constFirst();
        QCOMPARE(envelope.value("base").toMap().value("command").toString(), QString("getvideobykindtag"));
        QVERIFY(!envelope.value("base").toMap().contains("lumeko_token"));
        QCOMPARE(envelope.value("info").toMap(),
                 (QVariantMap{{"kind_tag", "11"}, {"page_size", "20"}, {"page_index", "0"}}));
        QCOMPARE(football->feed()->items().size(), 20);
        QVERIFY(!LoadingOverlays::pageLoading());

        QVERIFY(c.tab.tapChannel(3));
        QVERIFY(c.tab.harness.waitForReplies("getvideobykindtag", 2));
        // Going back to a channel that has its items must not ask again. The total stays at 2, one
        // request for each of the two channels visited, and settling gives a stray third one time
        // to arrive.
        QVERIFY(c.tab.tapChannel(2));
        c.tab.harness.settle();
        QCOMPARE(c.tab.server().count("getvideobykindtag"), 2);
        QCOMPARE(football->feed()->items().size(), 20);

        // The distance is far more than twenty items can fill, so the list ends up at its bottom,
        // where the next page is asked for.
        football->myCollectionView()->scrollBy(100000);
        football->myCollectionView()->scrollBy(100000);
        QVERIFY(c.tab.harness.waitForReplies("getvideobykindtag", 3));
        QCOMPARE(c.sent().constLast().value("info").toMap().value("page_index").toString(), QString("1"));
        // The second page is added to the first: 20 + 16 = 36.
        QCOMPARE(football->feed()->items().size(), 36);

        NotificationCenter::shared().post("RefreshHomePage");
        QVERIFY(c.tab.harness.waitForReplies("getvideobykindtag", 4));
        QCOMPARE(c.sent().constLast().value("info").toMap().value("page_index").toString(), QString("0"));
        // A refresh replaces the list instead of adding to it, so 36 items become 20 again.
        QCOMPARE(football->feed()->items().size(), 20);
    }

    void failuresTakeTheOverlayAwayAndARefusedFirstPageEmptiesIt()
    {
        ChannelTab c;
        QVERIFY(c.launched);
        // The request itself fails here with status 500, unlike the refusal further down, where
        // the server answers and gives a message.
        c.tab.server().failCommand("getvideobykindtag", 500);
        QVERIFY(c.tab.tapChannel(2));
        QVERIFY(c.tab.harness.waitForReplies("getvideobykindtag"));
        QVERIFY(!LoadingOverlays::pageLoading());
        ChannelPageViewController* football = c.page("11");
        QVERIFY(football->feed()->items().isEmpty());

        c.tab.server().clearOverrides();
        NotificationCenter::shared().post("RefreshHomePage");
        QVERIFY(c.tab.harness.waitForReplies("getvideobykindtag", 2));
        // The list is filled again so that the refusal has something to empty.
        QCOMPARE(football->feed()->items().size(), 20);
        c.tab.server().overrideCommand("getvideobykindtag",
                                       [](const QVariantMap&) { return CommandReply::fail("频道已下线"); });
        NotificationCenter::shared().post("RefreshHomePage");
        QVERIFY(c.tab.harness.waitForReplies("getvideobykindtag", 3));
        QVERIFY(c.tab.alertTexts().contains("频道已下线"));
        QVERIFY(football->feed()->items().isEmpty());
        // The cells must go along with the items; checking the feed alone would not notice old
        // cells left on screen.
        QCOMPARE(football->myCollectionView()->visibleCells().size(), 0);
    }

    // The loading sign of a channel's first page lies on the window: a tap anywhere takes it
    // away and reaches nothing under it (here the next channel's button).
    void aTapTakesTheLoadingSignAway()
    {
        ChannelTab c;
        QVERIFY(c.launched);
        std::promise<void> release;
        // A shared future can be copied into the handler and waited on in more than one call,
        // which a plain future does not allow.
        const std::shared_future<void> released = release.get_future().share();
        // The handler blocks while the test goes on, so the two run on different threads and the
        // flag has to be atomic. Sharing its ownership keeps it alive for as long as the handler
        // does.
        auto held = std::make_shared<std::atomic<bool>>(false);
        c.tab.server().overrideCommand("getvideobykindtag", [held, released](const QVariantMap&) {
            *held = true;
            released.wait();
            return CommandReply::ok(QVariantMap{{"page_result", QVariantList{item("第一页")}}});
        });
        bool letGo = false;
        // Lets the answer go when a failed check leaves the test early. Locals are destroyed in
        // reverse order, so this runs before the tab and its server are taken down. A second
        // set_value on one promise throws, which is why letGo records that it has been done.
        const auto letAnswer = qScopeGuard([&]() {
            if (!std::exchange(letGo, true))
                release.set_value();
        });
        QVERIFY(c.tab.tapChannel(2));
        // Once the handler has started, the request is under way and cannot finish until it is
        // released, so the loading sign can be checked without a race.
        QVERIFY(c.tab.harness.waitFor([&]() { return held->load(); }));
        QVERIFY(LoadingOverlays::pageLoading() && ScreenDriver::isShown(LoadingOverlays::pageLoading()));
        // This is the channel just switched to. The tap aimed at the button at index 3 must leave
        // it unchanged.
        const int position = c.tab.home()->currentPosition();
        const QList<QPushButton*> buttons = c.tab.home()->navView()->channelButtons();
        QWidget* next = buttons.value(3);
        QVERIFY(next);
        // The sign is taken before the tap: the tap takes it away, and the two sides of one
        // comparison may be evaluated in either order (clang reads the tap first, gcc the sign).
        QWidget* const sign = LoadingOverlays::pageLoading();
        // The driver returns the widget that took the tap, so the test can tell the sign from the
        // button beneath it.
        QWidget* const reached = c.tab.driver().tapAt(next->mapTo(c.tab.window(), next->rect().center()));
        QVERIFY2(reached == sign, "the tap reached something under the loading sign");
        c.tab.finishTransitions();
        QVERIFY(!LoadingOverlays::pageLoading());
        QCOMPARE(c.tab.home()->currentPosition(), position);

        // Set before the release, so the guard does nothing when the test ends.
        letGo = true;
        release.set_value();
        QVERIFY(c.tab.harness.waitForReplies("getvideobykindtag"));
        c.tab.harness.settle();
        // Tapping the sign away neither cancels the request nor sends another: the one held answer
        // still arrives and fills the page with its single item.
        QCOMPARE(c.tab.server().count("getvideobykindtag"), 1);
        QCOMPARE(c.page("11")->feed()->items().size(), 1);
    }

    // A question among a channel's items opens the real question detail, which asks for it.
    void aQuestionOpensItsDetail()
    {
        ChannelTab c(true);
        QVERIFY(c.launched);
        QVERIFY(c.tab.tapChannel(2));
        QVERIFY(c.tab.harness.waitForReplies("getvideobykindtag"));
        c.tab.harness.settle();
        ChannelPageViewController* football = c.page("11");
        const auto& items = football->feed()->items();
        int question = 0;
        // The question is searched for by kind, so the test does not rely on its place in the
        // server's list. Without one the loop stops at the size and the next check fails.
        while (question < items.size() && items.at(question)->kind() != VideoListModel::Kind::Question)
            ++question;
        QVERIFY(question < items.size());
        CollectionView* list = football->myCollectionView();
        // Scrolls the question into view first, since a cell is needed to tap on.
        list->scrollToItem(IndexPath::forItem(question), false);
        CollectionViewCell* cell = list->cellForItem(IndexPath::forItem(question));
        QVERIFY(cell);
        // Requests made so far, so the wait below is for one that the tap causes.
        const int asked = c.tab.server().count("getquestioninfo");
        QVERIFY(c.tab.driver().tap(cell, QPoint(cell->width() / 2, 40)));
        c.tab.finishTransitions();
        ViewController* top = c.tab.home()->navigationController()->topViewController();
        // Comparing the class name from Qt's meta object avoids including the controller's header.
        QCOMPARE(top->metaObject()->className(), "QuestionDetailViewController");
        QVERIFY(c.tab.harness.waitForReplies("getquestioninfo", asked + 1));
        QCOMPARE(c.tab.server().last("getquestioninfo")->envelope.value("info").toMap().value("question_id").toString(),
                 items.at(question)->question_id.text());
        QVERIFY(c.tab.alertTexts().isEmpty());
    }

    // The room of a long description is five lines of 12 points; its 14-point text shows the
    // whole lines that fit there, the last ending in "…", never a line cut through.
    void aLongDescriptionIsCappedAtFiveLinesOf12Points_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("375x667") << QSize(375, 667);
        QTest::newRow("320x480") << QSize(320, 480);
    }
    void aLongDescriptionIsCappedAtFiveLinesOf12Points()
    {
        QFETCH(QSize, screen);
        ChannelTab c(false, screen);
        QVERIFY(c.launched);
        c.tab.server().overrideCommand("getvideobykindtag", [](const QVariantMap&) {
            // Two kinds of long text are used because they wrap differently: 300 ideographs
            // without a space can break between characters, while the 384 Latin characters break
            // between words. The one-character note sits between them as item 1.
            const QString latin = QString("a long line of words that wraps ").repeated(12);
            return CommandReply::ok(
                QVariantMap{{"page_result", QVariantList{item(QString(300, QChar(0x7403))), item("短"), item(latin)}}});
        });
        QVERIFY(c.tab.tapChannel(2));
        QVERIFY(c.tab.harness.waitForReplies("getvideobykindtag"));
        QVERIFY(c.tab.harness.waitUntilQuiet());
        WaterfallFeed* feed = c.page("11")->feed();
        QCOMPARE(feed->items().size(), 3);
        // The column follows the screen width, so the two rows wrap the same texts at different
        // widths.
        const qreal column = WaterfallMetrics::columnWidth(screen.width());
        // The item's height has to stay below the cap worked out for 14 points, although the text
        // is drawn at that size.
        QVERIFY(feed->items().at(0)->cellHeight < WaterfallMetrics::lineCap(column, 14));
        const QString name = QStringLiteral("feeds-channel-long-text-%1x%2").arg(screen.width()).arg(screen.height());
        TestHarness::grab(c.tab.window(), name);
        // Items 0 and 2 are the long ones; the short one is checked on its own after the loop.
        for (int at : {0, 2}) {
            auto* cell = qobject_cast<WaterfallVideoCollectionViewCell*>(
                c.page("11")->myCollectionView()->cellForItem(IndexPath::forItem(at)));
            QVERIFY(cell);
            QLabel* text = cell->descLabel();
            // U+2026 is the single ellipsis character, so this fails if the text was left whole or
            // cut without a mark.
            QVERIFY2(text->text().endsWith(QChar(0x2026)), qPrintable(text->text()));
            // heightForWidth gives the height the wrapped text needs at the label's real width. If
            // it were more than the label's height, the last line would be cut through. As an
            // example, at a line spacing of 17 a label 60 high holds three lines, 51 in all; the 9
            // left over are less than a line, so the check that follows holds as well.
            QVERIFY(text->heightForWidth(text->width()) <= text->height());
            // Whole lines: less than one more line would fit in what is left.
            QVERIFY(text->height() - text->heightForWidth(text->width()) < QFontMetrics(text->font()).lineSpacing());
        }
        auto* shortOne = qobject_cast<WaterfallVideoCollectionViewCell*>(
            c.page("11")->myCollectionView()->cellForItem(IndexPath::forItem(1)));
        QVERIFY(shortOne);
        // A text that fits must come through unchanged, without an ellipsis.
        QCOMPARE(shortOne->descLabel()->text(), QString("短"));
    }
};

LUMEKO_TEST(ChannelPageTest)
#include "ChannelPageTest.moc"
