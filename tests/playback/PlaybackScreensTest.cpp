#include "core/model/VideoListModel.h"
#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "playback/VideoDetailOpener.h"
#include "playback/VideoDetailViewController.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

// What the app installs at start: a list tap opens the real detail screen, and a gift notice
// has its list screen.
class PlaybackScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theAppWiresTheDetailScreenAndTheGiftList()
    {
        TestHarness h;
        QVERIFY(Router::has(ShellRoutes::noticeScreen("ReceivedGiftViewController").name()));
        auto* root = new ViewController;
        NavigationController navigation(root);
        auto item = std::make_shared<VideoListModel>();
        item->video_id = QString("30001");
        QVERIFY(VideoDetailOpener::push(&navigation, item));
        QVERIFY(qobject_cast<VideoDetailViewController*>(navigation.topViewController()));
    }
};

LUMEKO_TEST(PlaybackScreensTest)
#include "PlaybackScreensTest.moc"
