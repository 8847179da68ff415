/*
 * Tests the looping banner carousel in two settings: on its own with a recording delegate, and
 * inside the discover tab, where a tapped banner may open a screen. The stand-alone cases hand it
 * generated banner maps, move the test clock by hand and read back the current index, the page
 * control and the delegate's record. The discover cases tap items by index and check which
 * controller ends up on top of the navigation stack. The expected totals are a hundred items per
 * banner, so an item index is turned into a banner by taking it modulo the banner count.
 */
#include "feeds/BannerCarouselView.h"
#include "feeds/BannerCarouselViewDelegate.h"
#include "feeds/BannerCollectionViewCell.h"
#include "feeds/DiscoverViewController.h"
#include "feeds/TopicDetailViewController.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "playback/VideoDetailViewController.h"
#include "tests/feeds/DiscoverTab.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QLabel>
#include <QTest>

namespace {
// Keeps the reported indexes in call order, so a test can compare the whole list and notice a
// missing or an extra call.
struct Recorder : BannerCarouselViewDelegate {
    void carouselDidSelectItem(BannerCarouselView&, int index) override { selected.append(index); }
    void carouselDidScrollToIndex(BannerCarouselView&, int index) override { rested.append(index); }
    QList<int> selected;
    QList<int> rested;
};

// The banners share one address and differ in their numbered note, which lets a test tell from a
// cell's label which banner it shows. A count of 0 gives an empty list.
QVariantList banners(int count, const QString& uri = QStringLiteral("banner"))
{
    QVariantList items;
    for (int i = 0; i < count; ++i)
        items.append(QVariantMap{{"banner_uri", uri}, {"banner_note1", QString("第%1个").arg(i)}});
    return items;
}

struct Carousel {
    Carousel() { ClockAnimation::setInstant(true); }
    // A failed QCOMPARE or QVERIFY returns from the test at once. Turning the static switch back
    // in the destructor covers that way out too.
    ~Carousel() { ClockAnimation::setInstant(false); }
    TestHarness h;
    // Declared ahead of the view, which is given its address: members are destroyed in reverse
    // order, so the recorder outlives the view.
    Recorder recorder;
    BannerCarouselView view{QRect(0, 64, 375, 185), &recorder, ImageAssets::named("banner.png")};
};
}

class BannerCarouselTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void threeItemsLoopFromTheMiddleEveryTwoSeconds()
    {
        Carousel c;
        c.view.setImageURLStringsGroup(banners(3));
        QCOMPARE(c.view.totalItemsCount(), 300);
        // The middle of 300 items, 150, is a multiple of 3, so the carousel starts on banner 0
        // with items to either side.
        QCOMPARE(c.view.currentIndex(), 150);
        QVERIFY(c.view.pageControl());
        QCOMPARE(c.view.pageControl()->numberOfPages(), 3);
        // One millisecond short of the two-second interval nothing may move; the next millisecond
        // turns the page.
        c.h.advance(1999);
        QCOMPARE(c.view.currentIndex(), 150);
        c.h.advance(1);
        QCOMPARE(c.view.currentIndex(), 151);
        QCOMPARE(c.view.pageControl()->currentPage(), 1);
        c.h.advance(2000 + ScrollView::springMs);
        QCOMPARE(c.view.currentIndex(), 152);
        // Items 151 and 152 are reported as 1 and 2, their remainders modulo 3.
        QCOMPARE(c.recorder.rested, (QList<int>{1, 2}));

        // Puts the row on its last item, 299, at 375 pixels an item. The next tick has no item 300
        // to go to and returns to 150; 299 is banner 2 and 150 is banner 0, so the sequence goes
        // on unbroken.
        c.view.mainView()->setContentOffset(QPointF(299 * 375, 0));
        c.h.advance(2000);
        QCOMPARE(c.view.currentIndex(), 150);

        c.view.mainView()->tapItem(IndexPath::forItem(151));
        QCOMPARE(c.recorder.selected, QList<int>{1});
    }

    void oneItemHasNoTimerAndNoPageControl()
    {
        Carousel c;
        // Three banners come first so that there is a running timer and a page control for the
        // single banner to take away.
        c.view.setImageURLStringsGroup(banners(3));
        QVERIFY(c.view.isTimerRunning());
        c.view.setImageURLStringsGroup(banners(1));
        QCOMPARE(c.view.totalItemsCount(), 100);
        QVERIFY(!c.view.isTimerRunning());
        QVERIFY(!c.view.pageControl());
        QVERIFY(!c.view.mainView()->isScrollEnabled());
        // A single banner is still repeated a hundred times and placed at the middle item,
        // although it cannot be scrolled.
        QCOMPARE(c.view.currentIndex(), 50);

        c.view.setImageURLStringsGroup({});
        QVERIFY(!c.view.pageControl());
        QVERIFY(c.view.backgroundImageView() && !c.view.backgroundImageView()->isHidden());
        // Two full intervals pass, so a timer left over from a longer list would show up as a
        // changed index.
        c.h.advance(4000);
        QCOMPARE(c.view.currentIndex(), 0);
    }

    void onlyAddressesAndResourceNamesArePictures_data()
    {
        QTest::addColumn<QString>("uri");
        // The enum travels as an int, which QTest can print as a number when a row fails.
        QTest::addColumn<int>("source");
        using S = BannerCarouselView::PictureSource;
        QTest::newRow("http") << "http://host/a.png" << int(S::Web);
        QTest::newRow("https") << "https://host/a.png" << int(S::Web);
        QTest::newRow("resource name") << "banner" << int(S::Resource);
        QTest::newRow("absolute path") << "/etc/passwd" << int(S::Unusable);
        QTest::newRow("relative path") << "../../secret.png" << int(S::Unusable);
        QTest::newRow("file address") << "file:///tmp/a.png" << int(S::Unusable);
        QTest::newRow("qt resource") << ":/images/banner.svg" << int(S::Unusable);
    }
    void onlyAddressesAndResourceNamesArePictures()
    {
        QFETCH(QString, uri);
        QFETCH(int, source);
        QCOMPARE(int(BannerCarouselView::pictureSource(uri)), source);
    }

    void aBannerWithAPathShowsThePlaceholder()
    {
        Carousel c;
        c.view.setTitlesGroup({"", ""});
        c.view.setImageURLStringsGroup(banners(2, "/etc/passwd"));
        c.view.resize(375, 185);
        c.view.show();
        c.h.settle();
        // Two banners make 200 items, so the middle item is 100. 100 modulo 2 is 0, hence the note
        // of banner 0 below.
        auto* cell = qobject_cast<BannerCollectionViewCell*>(c.view.mainView()->cellForItem(IndexPath::forItem(100)));
        QVERIFY(cell);
        // QPixmap copies that share their data have the same cache key, so equal keys mean the
        // cell holds that very image and not merely a similar one.
        QCOMPARE(cell->imageView()->pixmap().cacheKey(), ImageAssets::named("banner.png").cacheKey());
        QCOMPARE(cell->labelOne()->text(), QString("第0个"));
    }

    void bannerTapsOpenTopicsAndVideos()
    {
        DiscoverTab d;
        QVERIFY(d.open());
        BannerCarouselView* carousel = d.screen()->cycleScrollView();
        // Without a QObject parent the carousel is not deleted through Qt's object tree, so its
        // lifetime depends on whoever holds it.
        QVERIFY(carousel && !carousel->parent());
        // Of five banners, the one whose state is not "10" is dropped.
        QCOMPARE(d.screen()->activityArray().size(), 4);
        QCOMPARE(carousel->totalItemsCount(), 400);
        QCOMPARE(carousel->height(), 185);

        // With four banners, items 200, 201 and 202 are banners 0, 1 and 2: a topic, a playable
        // video and a removed one.
        carousel->mainView()->tapItem(IndexPath::forItem(200));
        d.tab.finishTransitions();
        auto* topic = qobject_cast<TopicDetailViewController*>(d.top());
        QVERIFY(topic);
        QCOMPARE(topic->topicId(), QString("7"));
        d.navigation()->popViewController(false);
        d.tab.finishTransitions();

        carousel->mainView()->tapItem(IndexPath::forItem(201));
        d.tab.finishTransitions();
        QVERIFY(qobject_cast<VideoDetailViewController*>(d.top()));
        // The request has to have arrived before its envelope can be read from the server's
        // record.
        QVERIFY(d.tab.harness.waitForReplies("getvideoinfo"));
        QCOMPARE(d.tab.server().last("getvideoinfo")->envelope.value("info").toMap().value("video_id").toString(),
                 QString("30001"));
        d.navigation()->popViewController(false);
        d.tab.finishTransitions();

        carousel->mainView()->tapItem(IndexPath::forItem(202));
        d.tab.finishTransitions();
        QVERIFY(d.tab.alertTexts().contains("此视频已被移除！"));
        QCOMPARE(d.top(), d.screen());
    }

    void aRefusedBannerListKeepsTheCarouselButOpensNothing()
    {
        DiscoverTab d;
        QVERIFY(d.open());
        d.tab.server().overrideCommand("getfind", [](const QVariantMap&) { return CommandReply::fail("暂无活动"); });
        // Covering the discover screen and uncovering it makes it ask for getfind again, this time
        // with the refusal in place.
        d.navigation()->pushViewController(new ViewController, false);
        d.tab.finishTransitions();
        d.navigation()->popViewController(false);
        d.tab.finishTransitions();
        QVERIFY(d.tab.harness.waitForReplies("getfind", 3));
        QVERIFY(d.tab.alertTexts().contains("暂无活动"));
        QCOMPARE(d.screen()->cycleScrollView()->totalItemsCount(), 400);
        // Item 200 opens a topic in the test above. Here the 400 items are still in place, yet the
        // same tap must leave the discover screen on top.
        d.screen()->cycleScrollView()->mainView()->tapItem(IndexPath::forItem(200));
        d.tab.finishTransitions();
        QCOMPARE(d.top(), d.screen());
    }

    void theCarouselHeightFollowsTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<qreal>("height");
        QTest::newRow("320x480") << QSize(320, 480) << 185.0;
        QTest::newRow("375x667") << QSize(375, 667) << 185.0;
        // The height grows with the screen height: 185 * 736 / 667 = 204.1379. The same sum for a
        // height of 480 gives about 133, but 185 is expected there, so 185 is the lower limit.
        QTest::newRow("414x736") << QSize(414, 736) << 204.13793103448276;
    }
    void theCarouselHeightFollowsTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(qreal, height);
        DeviceProfile::setScreenSize(screen);
        QCOMPARE(DiscoverViewController::carouselHeight(), height);
        TestHarness::resetScreenAndAnimations();
    }
};

LUMEKO_TEST(BannerCarouselTest)
#include "BannerCarouselTest.moc"
