#include "core/shell/MainTabBarController.h"
#include "core/ui/LoadingOverlays.h"
#include "feeds/FollowingFeedViewController.h"
#include "feeds/HomeViewController.h"
#include "platform/foundation/Sandbox.h"
#include "platform/media/FakeMediaEngine.h"
#include "platform/media/TestPatternWriter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TextView.h"
#include "recording/PublishFinishedViewController.h"
#include "recording/PublishViewController.h"
#include "recording/RecordingViewController.h"
#include "tests/feeds/HomeTab.h"
#include "tests/support/SmallCamera.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QPointer>
#include <QTest>
#include <QUrl>

namespace {
// The shell signed in on its home tab, a small test camera, and the publish screen of a clip
// pushed over the recording screen, as the centre button and the preview leave it.
struct PublishingShell {
    HomeTab tab;
    QPointer<NavigationController> road;

    PublishingShell()
    {
        FakeMediaEngine::install();
        SmallCamera::install();
        tab.harness.signIn();
        tab.launch();
    }
    ~PublishingShell()
    {
        SmallCamera::uninstall();
        FakeMediaEngine::uninstall();
    }
    bool openPublishScreen()
    {
        const QString clip = Sandbox::documents() + "/videos/20260101120000merge.mp4";
        QDir().mkpath(Sandbox::documents() + "/videos");
        // As long as the recorder's shortest clip: a shorter one counts 0 whole seconds, which no
        // server takes.
        TestPatternClip pattern;
        pattern.seconds = 3;
        if (!TestPatternWriter::write(clip, pattern))
            return false;
        road = new NavigationController(new RecordingViewController);
        tab.window()->presentViewController(road, false);
        tab.finishTransitions();
        PublishRequest request;
        request.videoUrl = QUrl::fromLocalFile(clip).toString();
        road->pushViewController(new PublishViewController(request), false);
        tab.finishTransitions();
        // The screen opens its clip on the pool.
        tab.harness.settle();
        return true;
    }
    template <class Screen> Screen* top() const
    {
        return road ? qobject_cast<Screen*>(road->topViewController()) : nullptr;
    }
};
}

// The end of the publish road as the user meets it in the app: "完成" on the finish screen
// closes the recording screen and lands on the home tab's "关注" page, asked afresh.
class PublishedVideoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void doneShowsTheFollowingPageAfresh()
    {
        PublishingShell shell;
        HomeTab& tab = shell.tab;
        QVERIFY(tab.waitForHome());
        ScreenDriver driver = tab.driver();
        QVERIFY(driver.tap(tab.tabs()->tabBar()->buttonAt(1)));
        // The vu tab's loading sign lies over the whole window until its list comes, and takes
        // the first tap, as it would a user's finger.
        QVERIFY(tab.harness.waitFor([]() { return !LoadingOverlays::pageLoading(); }));
        QVERIFY(shell.openPublishScreen());
        auto* publish = shell.top<PublishViewController>();
        QVERIFY(publish);
        publish->findChild<TextView*>("textView")->setText("第一条视频");
        QVERIFY(driver.tap(publish->findChild<QWidget*>("publishButton")));
        QVERIFY(tab.harness.waitFor([&]() { return shell.top<PublishFinishedViewController>() != nullptr; }));
        tab.finishTransitions();
        auto* finish = shell.top<PublishFinishedViewController>();
        const QString videoId = finish->shareLink().section('=', -1);
        QVERIFY(!videoId.isEmpty());
        const int listsBefore = tab.server().count("homepageattention");

        QVERIFY(driver.tap(finish->findChild<QWidget*>("doneButton")));
        tab.finishTransitions();
        QVERIFY(!tab.window()->presentedViewController());
        QCOMPARE(tab.tabs()->selectedIndex(), 0);
        auto* page = qobject_cast<FollowingFeedViewController*>(tab.home()->pages().following());
        QVERIFY(page);
        QCOMPARE(tab.pager()->contentOffset().x(), qreal(page->x()));
        QVERIFY(ScreenDriver::isShown(page));
        // The page asks afresh from its first page once the road has closed.
        QVERIFY(tab.harness.waitForReplies("homepageattention", listsBefore + 1));
        QCOMPARE(tab.server().last("homepageattention")->envelope.value("info").toMap().value("page_index"),
                 QVariant("0"));
    }
};

LUMEKO_TEST(PublishedVideoTest)
#include "PublishedVideoTest.moc"
