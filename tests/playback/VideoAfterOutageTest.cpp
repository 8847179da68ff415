#include "platform/media/FakeMediaEngine.h"
#include "platform/media/VideoView.h"
#include "platform/ui/AlertCenter.h"
#include "playback/DetailPlayerHost.h"
#include "playback/InlinePlayerView.h"
#include "playback/PlayerLoadingSign.h"
#include "playback/VideoDetailTableViewCell.h"
#include "playback/VideoFailedView.h"
#include "tests/playback/DetailStage.h"
#include "tests/playback/ShownPicture.h"
#include "tests/support/ChildServer.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/DevServer.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {
// The child: a dev server on the folder and port given, that says "serving" and serves until it
// is killed.
int devserverServes(const QStringList& arguments)
{
    DevServer server;
    if (!ChildServer::open(server, arguments))
        return 3;
    QTextStream(stdout) << "serving" << Qt::endl;
    return QCoreApplication::exec();
}
const int servesRegistered = TestRegistry::addChild("devserver-serves", devserverServes);
}

// A video that failed to load while its server was down plays on the user's tap once the server
// is back, on the real media engine with the server in a process of its own, killed and started
// again on its port and data folder.
class VideoAfterOutageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aVideoThatFailedInAnOutagePlaysOnATapAfterIt()
    {
        QTemporaryDir data;
        DetailStage stage;
        FakeMediaEngine::uninstall();
        const quint16 port = stage.server().port();
        stage.server().stop();
        QProcess server;
        QCOMPARE(ChildServer::start(server, "devserver-serves", {data.path(), QString::number(port)}),
                 QString("serving"));
        QVERIFY(stage.open("30002"));
        QVERIFY(stage.harness.waitUntilQuiet());
        ChildServer::kill(server);

        // Down: the row's video fails and says so.
        QVERIFY(stage.driver.tap(stage.cell()->videoView()));
        InlinePlayerView* player = stage.screen->playerHost()->player();
        QVERIFY(player);
        MediaEngine* engine = player->player();
        QVERIFY(TestHarness::waitForEngine([engine] { return engine->status() == MediaEngine::Status::Failed; }));
        QVERIFY(stage.harness.waitUntilQuiet());
        // The play count went out in the outage too, and its alert says so.
        while (!AlertCenter::shared().visible().isEmpty())
            AlertCenter::shared().press(0);
        stage.harness.settle();
        QVERIFY(player->failedView() && ScreenDriver::isShown(player->failedView()));
        QCOMPARE(player->failedView()->textLabel()->text(), QString("视频加载失败"));

        // Back on the same port and data: a tap loads the video afresh and it plays.
        QCOMPARE(ChildServer::start(server, "devserver-serves", {data.path(), QString::number(port)}),
                 QString("serving"));
        QVERIFY(stage.driver.tap(player->failedView()));
        auto* picture = player->findChild<VideoView*>(QStringLiteral("playerLayer"));
        QVERIFY(picture);
        QVERIFY(TestHarness::waitForEngine([&] {
            return engine->status() == MediaEngine::Status::Ready && engine->position() > 1.0
                && showsPicture(picture->currentFrame());
        }));
        stage.harness.settle();
        QVERIFY(!player->failedView()->isVisible());
        QVERIFY(!player->loaderTips()->isVisible());
        TestHarness::grab(&stage.window, "detail-player-after-outage");
        player->release();
        ChildServer::kill(server);
    }
};

LUMEKO_TEST(VideoAfterOutageTest)
#include "VideoAfterOutageTest.moc"
