/*
 * Runs the hot page inside the full app shell and checks paging, item sizes, taps and the handling
 * of bad replies. A test builds a HotPage, which launches the shell and waits for the first page,
 * then checks h.ok before going on. The server answers "homepagehot" from its own data or from a
 * handler made by pagesOf() or onePage(). Reply counts passed to waitForReplies() run from the
 * start of the harness: the launch is reply 1, so the first reload is reply 2.
 */
#include "feeds/HomeViewController.h"
#include "feeds/HotPageViewController.h"
#include "feeds/TopicDetailViewController.h"
#include "feeds/WaterfallFeed.h"
#include "feeds/WaterfallMetrics.h"
#include "feeds/WaterfallQuestionCollectionViewCell.h"
#include "feeds/WaterfallTopicCollectionViewCell.h"
#include "feeds/WaterfallVideoCollectionViewCell.h"
#include "people/PersonHomePageViewController.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/WaterfallLayout.h"
#include "playback/VideoDetailOpener.h"
#include "playback/VideoDetailViewController.h"
#include "playback/VideoSharePanelView.h"
#include "qa/QuestionDetailViewController.h"
#include "shared/TopicPersonQuestionSharePanelView.h"
#include "tests/feeds/HomeTab.h"
#include "tests/support/PlainScreen.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QLabel>
#include <QSet>
#include <QTest>
#include <atomic>
#include <future>

namespace {
// The number sets the id, so a test can tell from an id which page an item came from: item 3 of
// page 1 is number 103 and gets the id 40103.
QVariantMap videoItem(int i)
{
    return {{"element_type", "1"},          {"video_id", QString::number(40000 + i)},
            {"video_uri", "file:///v.mp4"}, {"video_note", QString("第%1个").arg(i)},
            {"praise_count", "3"},          {"gift_count", "1"}};
}

// "homepagehot" answers `sizes[page]` items for each page asked (none past the end).
DevServer::Handler pagesOf(QList<int> sizes)
{
    // The sizes are captured by value because the server keeps the handler long after this call.
    // QList::value() gives 0 for an index out of range, which makes pages past the end empty
    // instead of failing. Ids stay distinct between pages as long as no page has more than 100
    // items.
    return [sizes](const QVariantMap& env) {
        const int page = env.value("info").toMap().value("page_index").toString().toInt();
        QVariantList items;
        for (int i = 0; i < sizes.value(page); ++i)
            items.append(videoItem(page * 100 + i));
        return CommandReply::ok(QVariantMap{{"page_result", items}});
    };
}

DevServer::Handler onePage(const QVariantList& items)
{
    // The page index is ignored, so loading a second page would bring the same items again.
    return [items](const QVariantMap&) { return CommandReply::ok(QVariantMap{{"page_result", items}}); };
}

// The hot page on a running shell, with the gestures a test needs. tab holds the harness and the
// window; page is looked up once in the constructor and is not looked up again after a relaunch.
struct HotPage {
    explicit HotPage(DevServer::Handler hot = {}, bool signedIn = false, QSize screen = QSize(375, 667)) : tab(screen)
    {
        // Session and handler have to be in place before launch(), since the launch itself asks
        // for the first page.
        if (signedIn)
            tab.harness.signIn();
        if (hot)
            tab.server().overrideCommand("homepagehot", std::move(hot));
        tab.launch();
        // The outcome is kept for the test to check: a QVERIFY here would return from the
        // constructor only, and the test would run on without its first page.
        ok = tab.waitForHome();
        page = tab.home()->pages().hotPage();
    }
    WaterfallFeed* feed() const { return page->feed(); }
    CollectionView* list() const { return page->myCollectionView(); }
    // `asked` is the total number of "homepagehot" replies expected so far, not the number of new
    // ones. A failed QVERIFY leaves just this helper, so the test's own checks still run after it.
    void pullUp(int asked)
    {
        list()->scrollBy(100000);
        list()->scrollBy(100000);
        QVERIFY(tab.harness.waitForReplies("homepagehot", asked));
    }
    void pullDown()
    {
        // The list goes to its top first, so that the finger's 200 pixels pull the refresh header
        // out instead of scrolling the content. The reply is not waited for: callers do that
        // themselves, or check the state while it is still loading.
        list()->scrollBy(-100000);
        const QPoint top = list()->mapTo(tab.window(), QPoint(list()->width() / 2, 20));
        tab.driver().drag(top, top + QPoint(0, 200));
        tab.harness.advance(ScrollView::springMs);
    }
    // Drags the list up by a finger until the load-more footer starts (or the list ends).
    bool dragUpToTheFooter()
    {
        const QPoint low = list()->mapTo(tab.window(), QPoint(list()->width() / 2, list()->height() - 40));
        // The limit of 40 drags, 12000 pixels of finger travel, ends the loop when the footer
        // never starts. The clock is moved after each drag so that the spring is at rest before
        // the next.
        for (int drag = 0; drag < 40 && !list()->refreshFooter()->isRefreshing(); ++drag) {
            tab.driver().drag(low, low - QPoint(0, 300));
            tab.harness.advance(ScrollView::springMs);
        }
        return list()->refreshFooter()->isRefreshing();
    }
    // The page index of each request the server received, in order. Refused requests and repeats
    // are included, which is how the tests see that a page was asked for again.
    QStringList pagesAsked()
    {
        QStringList pages;
        for (const auto& request : tab.server().received("homepagehot"))
            pages.append(request.envelope.value("info").toMap().value("page_index").toString());
        return pages;
    }
    CollectionViewCell* cell(int item)
    {
        // Scrolls first, because an item outside the visible part may have no cell. The result can
        // still be null, and tapItem() checks for that.
        list()->scrollToItem(IndexPath::forItem(item), false);
        return list()->cellForItem(IndexPath::forItem(item));
    }
    void tapItem(int item)
    {
        CollectionViewCell* shown = cell(item);
        QVERIFY(shown);
        tab.driver().tap(shown, QPoint(shown->width() / 2, 40));
        // Without this the push would still be under way and top() might not be settled for the
        // caller.
        tab.finishTransitions();
    }
    ViewController* top() const { return tab.home()->navigationController()->topViewController(); }
    HomeTab tab;
    bool ok = false;
    HotPageViewController* page = nullptr;
};
}

class HotPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesUpToTheEndThenStartsOver()
    {
        HotPage h(pagesOf({20, 20, 20, 0}));
        QVERIFY(h.ok);
        const QVariantMap first = h.tab.server().last("homepagehot")->envelope.value("info").toMap();
        QCOMPARE(first, (QVariantMap{{"page_size", "20"}, {"page_index", "0"}}));
        QCOMPARE(h.feed()->items().size(), 20);
        // The launch made request 1, so the three pulls wait for totals of 2, 3 and 4. The last
        // one asks for page 3, which is empty.
        for (int asked = 2; asked <= 4; ++asked)
            h.pullUp(asked);
        QCOMPARE(h.pagesAsked(), (QStringList{"0", "1", "2", "3"}));
        QCOMPARE(h.feed()->items().size(), 60);
        // The empty page 3 does not move the index: it stays at 2, the last page that brought
        // items, while the footer goes to NoMoreData.
        QCOMPARE(h.feed()->pageIndex(), 2);
        QCOMPARE(h.list()->refreshFooter()->state(), RefreshState::NoMoreData);

        h.pullDown();
        QVERIFY(h.tab.harness.waitForReplies("homepagehot", 5));
        QCOMPARE(h.pagesAsked().constLast(), QString("0"));
        // The new first page replaces all 60 items instead of being added to them, and the footer
        // is back at Idle so that paging can start over.
        QCOMPARE(h.feed()->items().size(), 20);
        QCOMPARE(h.list()->refreshFooter()->state(), RefreshState::Idle);
        QVERIFY(!h.list()->refreshHeader()->isRefreshing());
    }

    // A pull-up while a pull-down loads waits for the new first page: the old first page does
    // not stay on top, and no video shows twice.
    void aPullUpDuringAPullDownWaitsForTheFirstPage()
    {
        HotPage h(pagesOf({20, 20, 20}));
        QVERIFY(h.ok);
        // Holds the server's answer to page 0 until the test lets it go. The handler blocks while
        // the test goes on, so it runs on another thread, and `held` has to be atomic. `release`
        // is declared after `h` and so destroyed before it: if a check fails early, the broken
        // promise ends the wait and the teardown is not stuck behind it.
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        auto held = std::make_shared<std::atomic<bool>>(false);
        // Replaced only after the launch, whose own request for page 0 would otherwise be held as
        // well. The shared future can be copied, which a handler stored as a function object
        // needs.
        h.tab.server().overrideCommand("homepagehot",
                                       [held, released, pages = pagesOf({20, 20, 20})](const QVariantMap& envelope) {
                                           if (envelope.value("info").toMap().value("page_index").toString()
                                               == QLatin1String("0")) {
                                               *held = true;
                                               released.wait();
                                           }
                                           return pages(envelope);
                                       });
        h.pullDown();
        // Makes sure the reload has reached the server and is waiting there; only then is the
        // pull-up really made during a pull-down.
        QVERIFY(h.tab.harness.waitFor([&]() { return held->load(); }));
        QVERIFY(h.list()->refreshHeader()->isRefreshing());
        QVERIFY(h.dragUpToTheFooter());
        release.set_value();
        QVERIFY(h.tab.harness.waitForReplies("homepagehot", 3));
        QVERIFY(h.tab.harness.waitUntilQuiet());
        // Launch, reload, then page 1. The pull-up was not dropped: it was sent once the reload
        // had come back.
        QCOMPARE(h.pagesAsked(), (QStringList{"0", "0", "1"}));
        QSet<QString> shown;
        for (const auto& item : h.feed()->items())
            shown.insert(item->video_id.text());
        // Both counts are needed. Forty items with fewer than forty ids would mean a video shown
        // twice, for example when the reloaded first page is added to the old one.
        QCOMPARE(h.feed()->items().size(), 40);
        QCOMPARE(shown.size(), 40);
        QCOMPARE(h.feed()->items().first()->video_id.text(), QString("40000"));
        QVERIFY(!h.list()->refreshHeader()->isRefreshing());
    }

    void aRefusedPageIsAskedAgain()
    {
        HotPage h(pagesOf({20, 20}));
        QVERIFY(h.ok);
        h.tab.server().overrideCommand("homepagehot",
                                       [](const QVariantMap&) { return CommandReply::fail("服务器开小差了", "-1"); });
        h.pullUp(2);
        QCOMPARE(h.tab.alertTexts(), QStringList{"服务器开小差了"});
        QCOMPARE(h.feed()->items().size(), 20);
        // The refused page 1 leaves the index at 0, so the next pull-up asks for page 1 again and
        // not for page 2.
        QCOMPARE(h.feed()->pageIndex(), 0);
        AlertCenter::shared().dismissAll();
        h.tab.server().overrideCommand("homepagehot", pagesOf({20, 20}));
        h.pullUp(3);
        // The second "1" is the repeated request. Its 20 items bring the list to 40, with no gap
        // left by the refusal.
        QCOMPARE(h.pagesAsked(), (QStringList{"0", "1", "1"}));
        QCOMPARE(h.feed()->items().size(), 40);
        // A refused first page keeps what is shown.
        h.tab.server().overrideCommand("homepagehot",
                                       [](const QVariantMap&) { return CommandReply::fail("稍后再试"); });
        h.pullDown();
        QVERIFY(h.tab.harness.waitForReplies("homepagehot", 4));
        QCOMPARE(h.feed()->items().size(), 40);
    }

    void itemsAreSizedByKind_data()
    {
        QTest::addColumn<QVariantMap>("item");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QString>("likes");
        QTest::addColumn<QString>("gifts");
        const QString longText = QString("一二三四五六七八九十").repeated(9);
        const float cap = WaterfallMetrics::lineCap(173, 14);
        // The most height a text may add in a column 173 wide. Two such columns fill the 375
        // screen: 10 + 173 + 9 + 173 + 10. The sizes below are 253 for a video, 217 for a topic
        // and 233 for a question, each without text.
        QTest::newRow("video without text") << QVariantMap{{"element_type", "1"}} << QSizeF(173, 253) << ""
                                            << "";
        QTest::newRow("topic without text") << QVariantMap{{"element_type", "2"}} << QSizeF(173, 217) << ""
                                            << "";
        QTest::newRow("question without text") << QVariantMap{{"element_type", "3"}} << QSizeF(173, 233) << ""
                                               << "";
        QTest::newRow("unknown kind is a question") << QVariantMap{{"element_type", "7"}} << QSizeF(173, 233) << ""
                                                    << "";
        QTest::newRow("seven lines capped at five")
            << QVariantMap{{"element_type", "1"}, {"video_note", longText}} << QSizeF(173, 253 + cap) << ""
            << "";
        // The two sides of the limit for short counts: 99999 is written out, while 100000 is
        // divided by 10000 and shown with one decimal as 10.0万.
        QTest::newRow("99999 and 100000")
            << QVariantMap{{"element_type", "1"}, {"praise_count", "99999"}, {"gift_count", "100000"}}
            << QSizeF(173, 253) << "99999"
            << "10.0万";
        // The count is a number here and a string in the row above, and both are accepted. 123456
        // / 10000 is 12.3456, shown as 12.3万; text that is no number is shown as it came.
        QTest::newRow("123456") << QVariantMap{{"element_type", "1"}, {"praise_count", 123456}, {"gift_count", "abc"}}
                                << QSizeF(173, 253) << "12.3万"
                                << "abc";
    }
    void itemsAreSizedByKind()
    {
        QFETCH(QVariantMap, item);
        QFETCH(QSizeF, size);
        HotPage h(onePage({item}));
        QVERIFY(h.ok);
        const QRectF frame = h.feed()->layout()->frameForItem(IndexPath::forItem(0));
        QCOMPARE(frame.size(), size);
        QCOMPARE(frame.topLeft(), QPointF(10, 10));
        // Only video cells have their labels compared, so for the other kinds the empty likes and
        // gifts columns are just placeholders.
        if (auto* video = qobject_cast<WaterfallVideoCollectionViewCell*>(h.cell(0))) {
            QTEST(video->attentionLabel()->text(), "likes");
            QTEST(video->giftLabel()->text(), "gifts");
            // 253 is the height of a video without text, so anything above it belongs to the
            // description, which is hidden when there is none. isVisibleTo() asks about the label
            // within its cell, whether or not the cell itself is on screen.
            QCOMPARE(video->descLabel()->isVisibleTo(video), size.height() > 253);
            if (size.height() > 253)
                QCOMPARE(video->descLabel()->height(), qRound(size.height() - 253));
        }
    }

    void theLongerTextOfATopicIsNotCapped()
    {
        const QString longText = QString("一二三四五六七八九十").repeated(9);
        HotPage h(onePage({QVariantMap{{"element_type", "1"}, {"video_note", longText}},
                           QVariantMap{{"element_type", "2"}, {"activity_note", longText}}}));
        QVERIFY(h.ok);
        // Taking off the fixed parts, 253 for the video and 217 for the topic, leaves the text
        // heights alone, which can then be compared.
        const qreal video = h.feed()->layout()->frameForItem(IndexPath::forItem(0)).height() - 253;
        const qreal topic = h.feed()->layout()->frameForItem(IndexPath::forItem(1)).height() - 217;
        // The same text takes at least seven lines when whole and five when capped, hence the
        // ratio 7/5. The 1 allows for rounding: if the video's text is 100 high, the topic's has
        // to be more than 139.
        QVERIFY2(topic > video * 7 / 5 - 1, qPrintable(QString("%1 %2").arg(topic).arg(video)));
        // The second item goes under the shorter column: the right one.
        QCOMPARE(h.feed()->layout()->frameForItem(IndexPath::forItem(1)).x(), 10 + 173 + 9.0);
    }

    // A long question keeps its full height in the waterfall but shows five lines at most, the
    // last one ending in "…".
    void aLongQuestionShowsFiveLinesAtMost_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("375x667") << QSize(375, 667);
        QTest::newRow("320x480") << QSize(320, 480);
    }
    void aLongQuestionShowsFiveLinesAtMost()
    {
        QFETCH(QSize, screen);
        const QString question = QString("怎样在冬天的早晨坚持跑步而不感冒呢？").repeated(11).left(200);
        HotPage h(onePage({QVariantMap{{"element_type", "3"}, {"question_id", "41001"}, {"question_text", question}}}),
                  false, screen);
        QVERIFY(h.ok);
        auto* cell = qobject_cast<WaterfallQuestionCollectionViewCell*>(h.cell(0));
        QVERIFY(cell);
        QLabel* label = cell->questionLabel();
        // Measures the label's text again, wrapped at the label's width, and divides by the line
        // spacing. The division rounds down, so five lines that measure slightly less than five
        // spacings count as 4, which the check accepts too.
        const int lines = label->fontMetrics()
                              .boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, label->text())
                              .height()
            / label->fontMetrics().lineSpacing();
        QVERIFY2(lines >= 4 && lines <= 5, qPrintable(QString::number(lines)));
        QVERIFY(label->text().endsWith(QChar(0x2026)));
        // The item keeps the height of the whole question.
        const qreal cw = WaterfallMetrics::columnWidth(screen.width());
        QCOMPARE(h.feed()->layout()->frameForItem(IndexPath::forItem(0)).height(),
                 qreal(WaterfallMetrics::fixedPart(VideoListModel::Kind::Question, cw)
                       + WaterfallMetrics::textHeight(question, cw)));
        TestHarness::grab(h.tab.window(), QString("hot-long-question-%1x%2").arg(screen.width()).arg(screen.height()));
    }

    // Its uploader deletes the video from the detail's share panel: the hot page reloads from
    // its first page, without it.
    void deletingAnOpenedVideoReloadsThePage()
    {
        HotPage h;
        QVERIFY(h.ok);
        // The shell was launched signed out. The session of the video's uploader starts before the
        // tap, so the detail opens for its owner.
        h.tab.harness.signIn(QStringLiteral("13900139000"));
        h.tapItem(0);
        auto* detail = qobject_cast<VideoDetailViewController*>(h.top());
        QVERIFY(detail);
        // The detail's own requests have to be done before its model and share panel are used.
        QVERIFY(h.tab.harness.waitUntilQuiet());
        QCOMPARE(detail->model()->video_id.text(), QString("30001"));
        QVERIFY(h.tab.driver().tap("rightBtn"));
        QVERIFY(detail->shareView()->isVisible());
        QVERIFY(h.tab.driver().tap(detail->shareView()->deleteButton()));
        QVERIFY(h.tab.harness.waitForReplies("deletevideo"));
        h.tab.finishTransitions();
        // The second request comes from the deletion alone, since the test makes no pull-down. The
        // detail has also closed by itself, leaving the home screen on top.
        QVERIFY(h.tab.harness.waitForReplies("homepagehot", 2));
        QCOMPARE(h.pagesAsked().constLast(), QString("0"));
        // QCOMPARE wants both sides to have the same type, hence the cast to the base class.
        QCOMPARE(h.top(), static_cast<ViewController*>(h.tab.home()));
    }

    // Runs without a session: opening a video, a question or a topic needs none, unlike a tap on a
    // user. After each opened detail the test pops back, because tapItem() needs the hot list in
    // front.
    void tapsOpenWhatTheItemIs()
    {
        HotPage h;
        QVERIFY(h.ok);
        // Item 4 is a video without an address.
        h.tapItem(4);
        // The refusal is an alert and nothing is pushed, so home is still the top screen.
        QCOMPARE(h.tab.alertTexts(), QStringList{"此视频已被移除！"});
        AlertCenter::shared().dismissAll();
        QCOMPARE(h.top(), static_cast<ViewController*>(h.tab.home()));

        h.tapItem(0);
        auto* detail = qobject_cast<VideoDetailViewController*>(h.top());
        QVERIFY(detail);
        QVERIFY(h.tab.harness.waitForReplies("getvideoinfo"));
        QCOMPARE(h.tab.server().last("getvideoinfo")->envelope.value("info").toMap().value("video_id").toString(),
                 QString("30001"));
        h.tab.home()->navigationController()->popViewController(false);
        h.tab.finishTransitions();

        h.tapItem(5);
        QCOMPARE(h.top()->metaObject()->className(), "QuestionDetailViewController");
        QVERIFY(h.tab.harness.waitForReplies("getquestioninfo"));
        QCOMPARE(h.tab.server().last("getquestioninfo")->envelope.value("info").toMap().value("question_id").toString(),
                 QString("40011"));
        h.tab.home()->navigationController()->popViewController(false);
        h.tab.finishTransitions();

        h.tapItem(3);
        auto* topic = qobject_cast<TopicDetailViewController*>(h.top());
        QVERIFY(topic);
        QCOMPARE(topic->topicId(), QString("7"));
        QCOMPARE(topic->title(), QString("冬季晨跑打卡，坚持三十天"));
    }

    void aQuestionOpensItsDetail_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("375x667") << QSize(375, 667);
        QTest::newRow("320x480") << QSize(320, 480);
    }
    // Signed in here, and on both screen sizes, where tapsOpenWhatTheItemIs() covers the same tap
    // signed out on the default one.
    void aQuestionOpensItsDetail()
    {
        QFETCH(QSize, screen);
        HotPage h({}, true, screen);
        QVERIFY(h.ok);
        h.tapItem(5);
        QCOMPARE(h.top()->metaObject()->className(), "QuestionDetailViewController");
        QVERIFY(h.tab.harness.waitForReplies("getquestioninfo"));
        h.tab.harness.settle();
        h.tab.finishTransitions();
        QCOMPARE(h.top()->title(), QString("vu详情"));
        TestHarness::grab(h.tab.window(),
                          QString("road-question-detail-%1x%2").arg(screen.width()).arg(screen.height()));
    }

    // A question whose detail did not come offers nothing to share: the bar shows no "···",
    // and a tap where it would be opens no panel.
    void aQuestionThatDidNotComeOffersNoShare_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("refused") << true;
        QTest::newRow("no answer") << false;
    }
    void aQuestionThatDidNotComeOffersNoShare()
    {
        QFETCH(bool, refused);
        HotPage h({}, true);
        QVERIFY(h.ok);
        // Two ways for the detail to be missing: the server refuses with a message of its own, or
        // the command fails outright. Both are set before the tap, since opening the question
        // sends the request.
        if (refused)
            h.tab.server().overrideCommand("getquestioninfo",
                                           [](const QVariantMap&) { return CommandReply::fail("问题不存在"); });
        else
            h.tab.server().failCommand("getquestioninfo");
        h.tapItem(5);
        QVERIFY(h.tab.harness.waitForReplies("getquestioninfo"));
        h.tab.harness.settle();
        h.tab.finishTransitions();
        AlertCenter::shared().dismissAll();
        auto* detail = qobject_cast<QuestionDetailViewController*>(h.top());
        QVERIFY(detail);
        QWidget* share = detail->shareBtn();
        QVERIFY(!ScreenDriver::isShown(share));
        // Taps the spot in window coordinates instead of the button, which is hidden and could not
        // be tapped as a widget.
        h.tab.driver().tapAt(share->mapTo(h.tab.window(), share->rect().center()));
        h.tab.finishTransitions();
        // Looks through the whole window, because a panel need not be a child of the detail.
        // Finding no panel at all passes as well.
        for (auto* panel : h.tab.window()->findChildren<TopicPersonQuestionSharePanelView*>())
            QVERIFY(!panel->isVisible());
    }

    void aUserTapNeedsASession()
    {
        HotPage h;
        QVERIFY(h.ok);
        auto* video = qobject_cast<WaterfallVideoCollectionViewCell*>(h.cell(0));
        QVERIFY(video);
        // The picture and the name both lead to the user. The picture is tapped signed out and
        // brings the login screen; the name is tapped after the sign-in and opens the person's
        // page.
        QVERIFY(h.tab.driver().tap(video->headImage()));
        QVERIFY(h.tab.loginPresented());
        h.tab.dismissPresented();
        h.tab.harness.signIn();
        QVERIFY(h.tab.driver().tap(video->nameLabel()));
        h.tab.finishTransitions();
        auto* page = qobject_cast<PersonHomePageViewController*>(h.top());
        QVERIFY(page);
        QCOMPARE(page->userId(), QString("10002"));
    }

    void oddItemsShowWithoutHarm()
    {
        // Five entries, of which the bare number 5 is no map and is dropped, so four items remain
        // and the entry of kind "9" moves up to index 3. The empty map and the null kind still
        // count as items.
        HotPage h(onePage({QVariantMap{}, QVariantMap{{"element_type", QVariant()}, {"praise_count", "abc"}},
                           QVariantMap{{"element_type", "1"},
                                       {"gift_count", QVariant()},
                                       {"video_note", QVariant()},
                                       {"user_type", "eleven"},
                                       {"extra", QVariantList{1, 2}}},
                           5, QVariantMap{{"element_type", "9"}, {"question_text", 42}}}));
        QVERIFY(h.ok);
        QCOMPARE(h.feed()->items().size(), 4);
        for (int i = 0; i < 4; ++i)
            QVERIFY(h.cell(i));
        auto* video = qobject_cast<WaterfallVideoCollectionViewCell*>(h.cell(2));
        QVERIFY(video);
        // A user_type that is not a number shows no vip mark and leaves the rest of the cell in
        // place.
        QVERIFY(!video->vipImage()->isVisibleTo(video));
        // The unknown kind "9" gets a question cell, and its numeric text is shown as a string.
        QCOMPARE(qobject_cast<WaterfallQuestionCollectionViewCell*>(h.cell(3))->questionLabel()->text(), QString("42"));

        // A page that is no list changes nothing; it is said as an unreadable reply is.
        h.tab.server().overrideCommand("homepagehot", [](const QVariantMap&) {
            return CommandReply::ok(QVariantMap{{"page_result", "none"}});
        });
        h.pullDown();
        QVERIFY(h.tab.harness.waitForReplies("homepagehot", 2));
        QCOMPARE(h.feed()->items().size(), 4);
        QVERIFY(!h.list()->refreshHeader()->isRefreshing());
        // Comparing the whole list also shows that the alert came just once.
        QCOMPARE(h.tab.alertTexts(), QStringList{"服务器返回的数据无法识别"});
    }

    // A server that answers what the app cannot read is said in its own words, never as a
    // network fault; the page keeps what it had.
    void anUnreadableReplyIsSaidOnce()
    {
        HotPage h;
        QVERIFY(h.ok);
        QCOMPARE(h.feed()->items().size(), 20);
        // The body is not JSON at all, while oddItemsShowWithoutHarm() sends a readable reply with
        // a wrong field. Both end in the same alert and leave the items as they were.
        h.tab.server().garbageCommand("homepagehot", "<html>502 Bad Gateway</html>");
        h.pullDown();
        QVERIFY(h.tab.harness.waitForReplies("homepagehot", 2));
        QCOMPARE(h.tab.alertTexts(), QStringList{"服务器返回的数据无法识别"});
        QCOMPARE(h.feed()->items().size(), 20);
    }
};

LUMEKO_TEST(HotPageTest)
#include "HotPageTest.moc"
