/*
 * Drives the topic page from the launched home tab, the way a user would reach it. Each test
 * builds a TopicPage, pushes a page for a topic id and waits for the "getactivitydetail" reply
 * before it looks at layout, paging, alerts, sharing or the hint. The id selects the case: 7 has a
 * banner and 25 works, 8 only a description, 9 neither, and 404 is refused.
 */
#include "core/ui/HintBubbleView.h"
#include "feeds/HomeViewController.h"
#include "feeds/TopicDetailViewController.h"
#include "feeds/TopicHeaderView.h"
#include "feeds/WaterfallFeed.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WaterfallLayout.h"
#include "recording/RecordingViewController.h"
#include "shared/TopicPersonQuestionSharePanelView.h"
#include "tests/feeds/HomeTab.h"
#include "tests/support/TestRegistry.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cmath>

namespace {
struct TopicPage {
    explicit TopicPage(bool signedIn = false)
    {
        // Signing in has to come before launch, so that the home page comes up with the session
        // already there.
        if (signedIn)
            tab.harness.signIn();
        tab.launch();
        // The result is kept instead of checked here, because QVERIFY only leaves the function it
        // stands in. Each test checks launched itself and stops there if home never came up.
        launched = tab.waitForHome();
    }
    TopicDetailViewController* open(const QString& id, const QString& name = QStringLiteral("冬季晨跑"),
                                    bool wait = true)
    {
        auto* page = new TopicDetailViewController;
        page->setTopicId(id);
        page->setTopicName(name);
        tab.home()->navigationController()->pushViewController(page, false);
        tab.finishTransitions();
        // The number handed over is a running total, not a count for this page: the first open
        // waits for reply 1, the second for reply 2. A page opened with wait false is not counted
        // in opened.
        if (wait)
            tab.harness.waitForReplies("getactivitydetail", ++opened);
        return page;
    }
    ViewController* presentedRoot() const
    {
        // qobject_cast passes null through, so the result is null both when nothing is presented
        // and when the presented controller is not a navigation controller.
        auto* nav = qobject_cast<NavigationController*>(tab.window()->presentedViewController());
        return nav ? nav->rootViewController() : nullptr;
    }
    HomeTab tab;
    bool launched = false;
    int opened = 0;
};
}

class TopicPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theHeaderFollowsBannerAndDescription_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<int>("banner");
        QTest::addColumn<bool>("header");
        QTest::addColumn<QString>("counts");
        // The banner column is the height in whole pixels: half of 375 is 187.5, which the header
        // view holds as 188. The same column also serves as a yes or no for the banner in the
        // height sum.
        QTest::newRow("banner and description") << "7" << 188 << true << "人数：4  作品：25";
        QTest::newRow("description only") << "8" << 0 << true << "人数：2  作品：3";
        QTest::newRow("no description: no header") << "9" << 0 << false << "";
    }
    void theHeaderFollowsBannerAndDescription()
    {
        QFETCH(QString, topic);
        QFETCH(int, banner);
        QFETCH(bool, header);
        TopicPage t;
        QVERIFY(t.launched);
        TopicDetailViewController* page = t.open(topic);
        QVERIFY(page->topic());
        QCOMPARE(page->topic()->activity_name.text(), QString("冬季晨跑"));
        const float note = page->topic()->descriptionHeight;
        WaterfallLayout* layout = page->feed()->layout();
        if (!header) {
            // Without a header the first item starts at the layout's top margin of 15 alone. With
            // one, the same 15 comes on top of the header height.
            QCOMPARE(page->headerHeight(), 0.0);
            QVERIFY(layout->frameForHeader(0).isNull());
            QCOMPARE(layout->frameForItem(IndexPath::forItem(0)).y(), 15.0);
            return;
        }
        QVERIFY(note > 0);
        // The unrounded half width is used here, not the 188 of the data row. A note 40 high gives
        // 187.5 + 40 + 133 - 5 = 355.5 with a banner, and 168 without one.
        const qreal expected = (banner ? 375 / 2.0 : 0) + note + 133 - 5;
        QCOMPARE(page->headerHeight(), expected);
        QCOMPARE(layout->frameForHeader(0).height(), expected);
        QCOMPARE(layout->frameForItem(IndexPath::forItem(0)).y(), expected + 15);
        auto* view = qobject_cast<TopicHeaderView*>(page->myCollectionView()->headerView(0));
        QVERIFY(view);
        QCOMPARE(view->activityImageH(), banner);
        // The view keeps whole pixels, so the measured height is rounded up. Rounding down could
        // cut off the last line of the description.
        QCOMPARE(view->activityDescH(), int(std::ceil(note)));
        // The description fits the height measured for it.
        QVERIFY(view->topicNote()->heightForWidth(345) <= view->activityDescH() + 1);
        QCOMPARE(view->topicNote()->width(), 345);
        // QTEST compares with the "counts" column of the current row, which is why that column has
        // no QFETCH.
        QTEST(view->peopleAndWorksLabel()->text(), "counts");
        QCOMPARE(view->nameLabel()->text(), QString("林教练"));
        QCOMPARE(view->sexImage()->property("imageName").toString(), QString("1.5vnv.svg"));
    }

    void theRecordButtonRecordsForTheTopic()
    {
        TopicPage t;
        QVERIFY(t.launched);
        TopicDetailViewController* page = t.open("7");
        QVERIFY(page->recordBtn()->isVisible());
        // The button touches the right edge of a page 375 wide: 315 + 60 = 375.
        QCOMPARE(page->recordBtn()->geometry(), QRect(315, 567, 60, 60));
        QVERIFY(t.tab.driver().tap(page->recordBtn()));
        t.tab.finishTransitions();
        // Signed out, the tap leads to the login page instead of the recorder. It is dismissed
        // before the second tap, so that presentedRoot() finds the recorder and not the login.
        QVERIFY(t.tab.loginPresented());
        t.tab.dismissPresented();

        t.tab.harness.signIn();
        QVERIFY(t.tab.driver().tap(page->recordBtn()));
        t.tab.finishTransitions();
        auto* recorder = qobject_cast<RecordingViewController*>(t.presentedRoot());
        QVERIFY(recorder);
        QCOMPARE(recorder->title(), QString("视频录制"));
        QVERIFY(recorder->comeFromActivityDetail());
        QCOMPARE(recorder->activityId(), QString("7"));
        int events = 0;
        for (const QJsonObject& entry : Analytics::entries())
            events += entry.value("name").toString() == QStringLiteral("专题详情－参与专题");
        // Both taps are logged, the one that ended at the login page included.
        QCOMPARE(events, 2);
    }

    void publishingIntoTheTopicReloadsItsFirstPage()
    {
        TopicPage t;
        QVERIFY(t.launched);
        TopicDetailViewController* page = t.open("7");
        QCOMPARE(page->feed()->items().size(), 20);
        // The distance is far beyond the content, so the end is reached whatever the items'
        // heights, and the next page is requested. It brings the last 5 of the topic's 25 works.
        page->myCollectionView()->scrollBy(100000);
        page->myCollectionView()->scrollBy(100000);
        QVERIFY(t.tab.harness.waitForReplies("getactivitydetail", 2));
        QCOMPARE(page->feed()->items().size(), 25);
        NotificationCenter::shared().post("MakepresentfromAD");
        QVERIFY(t.tab.harness.waitForReplies("getactivitydetail", 3));
        // The last request must ask for page 0 again. The list then holds 20 items, which shows
        // that the reply replaced the 25 loaded before and was not appended to them.
        const QVariantMap info = t.tab.server().last("getactivitydetail")->envelope.value("info").toMap();
        QCOMPARE(info, (QVariantMap{{"activity_id", "7"}, {"page_size", "20"}, {"page_index", "0"}}));
        QCOMPARE(page->feed()->items().size(), 20);
    }

    void anUnknownTopicIsRefused()
    {
        TopicPage t;
        QVERIFY(t.launched);
        TopicDetailViewController* page = t.open("404");
        QCOMPARE(t.tab.alertTexts(), QStringList{"专题不存在"});
        // A refused topic leaves topic() null, and the header height has to cope with that and
        // stay 0.
        QVERIFY(!page->topic());
        QCOMPARE(page->headerHeight(), 0.0);
        // Nothing to share yet.
        AlertCenter::shared().dismissAll();
        QVERIFY(t.tab.driver().tap(page->shareButton()));
        QVERIFY(!page->shareView()->isVisible());
    }

    void theShareButtonSharesTheTopicOnceItArrived()
    {
        TopicPage t;
        QVERIFY(t.launched);
        TopicDetailViewController* page = t.open("7");
        QVERIFY(t.tab.driver().tap(page->shareButton()));
        QVERIFY(page->shareView()->isVisible());
        // Only the end of the address is compared, so the test does not depend on the host in
        // front of it.
        QVERIFY(page->shareView()->shareUrl().endsWith("/lumekoh5/topic.html?id=7"));
        QCOMPARE(page->shareView()->shareUserName(), QString("冬季晨跑"));
    }

    void theHintShowsOnTheFirstTopicOnly()
    {
        TopicPage t;
        QVERIFY(t.launched);
        // The bubble bounces for a while before it goes.
        ClockAnimation::setInstant(false);
        TopicDetailViewController* first = t.open("8");
        QVERIFY(first->bubbleToolView());
        QVERIFY(first->bubbleToolView()->isVisible());
        QCOMPARE(first->bubbleToolView()->geometry().center().y(), first->recordBtn()->geometry().center().y() + 5);
        QCOMPARE(first->bubbleToolView()->viewType(), QString("Right"));
        t.tab.home()->navigationController()->popViewController(false);
        t.tab.finishTransitions();
        TopicDetailViewController* second = t.open("7");
        // The pointer itself is null: the second page never made a bubble, rather than hiding one.
        // That the hint was shown must therefore be remembered outside the first page, which has
        // been popped by now.
        QVERIFY(!second->bubbleToolView());
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its generated .moc has to be included at
// the end, after the class definition.
LUMEKO_TEST(TopicPageTest)
#include "TopicPageTest.moc"
