#include "core/shell/MainTabBar.h"
#include "core/shell/MainTabBarController.h"
#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "platform/foundation/Configuration.h"
#include "platform/media/TestPatternCamera.h"
#include "recording/RecordingViewController.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

// What the app installs at start: the centre button and the topic pages open the recording
// screen, and a machine without a camera records the portrait test pattern.
class RecordingScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theAppOpensTheRecordingScreen()
    {
        // The centre button of the tab bar, signed in: the recorder on its own, for no topic.
        ShellFixture f;
        ShellFixture::markGuideSeen();
        ShellFixture::useStandInTabs();
        f.harness.signIn();
        f.launch();
        QVERIFY(f.tabs());
        QVERIFY(f.driver().tap(f.tabs()->mainTabBar()->plusBtn()));
        auto* plain = qobject_cast<RecordingViewController*>(f.presentedScreen());
        QVERIFY(plain);
        QVERIFY(!plain->comeFromActivityDetail());
        QCOMPARE(plain->activityId(), QString());

        // What a topic page asks for: the recorder for that topic.
        std::unique_ptr<ViewController> fromTopic(Router::open(ShellRoutes::recorder, true, QStringLiteral("70001")));
        auto* screen = qobject_cast<RecordingViewController*>(fromTopic.get());
        QVERIFY(screen);
        QVERIFY(screen->comeFromActivityDetail());
        QCOMPARE(screen->activityId(), QString("70001"));
    }

    void theTestPatternCameraFollowsItsSettings()
    {
        TestHarness harness;
        TestPatternCamera::Settings settings = TestPatternCamera::settingsFromConfiguration();
        QCOMPARE(settings.uprightSize, QSize(360, 640));
        QCOMPARE(settings.rotation, 90);
        QVERIFY(settings.audio);
        Configuration::setOverride("capture/test_pattern_size", "641x361");
        Configuration::setOverride("capture/test_pattern_rotation", "0");
        Configuration::setOverride("capture/test_pattern_audio", "false");
        settings = TestPatternCamera::settingsFromConfiguration();
        QCOMPARE(settings.uprightSize, QSize(640, 360));
        QCOMPARE(settings.rotation, 0);
        QVERIFY(!settings.audio);
    }
};

LUMEKO_TEST(RecordingScreensTest)
#include "RecordingScreensTest.moc"
