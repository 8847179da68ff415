/*
 * Drives the settings screen through taps and compares what it shows with what really changed:
 * files in the cache folder, user defaults, push registration and the messaging server's own
 * records. Each test builds its own SettingsFixture, prepares state, and only then opens the
 * screen. After a tap it either settles the harness, finishes transitions or waits for the server,
 * because alerts, pushes and connections complete later than the tap itself.
 */
#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "core/settings/AboutViewController.h"
#include "core/settings/FeedbackViewController.h"
#include "core/settings/PushSwitchCell.h"
#include "core/settings/SettingInfoTableViewCell.h"
#include "core/settings/SettingsViewController.h"
#include "core/ui/Toast.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/MessagingClient.h"
#include "platform/services/PushRegistry.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/SwitchControl.h"
#include "tests/settings/SettingsFixture.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/transport/MessagingHub.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The switch is the sole row the tests look for in section 0. The cast gives null if the table
// returns another kind of cell. Callers fetch the cell anew on each use, so they see the one the
// table holds at that moment.
PushSwitchCell* pushRow(SettingsViewController* screen)
{
    return qobject_cast<PushSwitchCell*>(screen->settingsTable()->cellForRow({0, 0}));
}

// Section 1 holds row 0 for the cache, row 1 for feedback and row 2 for the about screen.
SettingInfoTableViewCell* infoRow(SettingsViewController* screen, int row)
{
    return qobject_cast<SettingInfoTableViewCell*>(screen->settingsTable()->cellForRow({1, row}));
}

QString cacheText(SettingsViewController* screen)
{
    return infoRow(screen, 0)->countLabel()->text();
}

// The flag is inverted: true means push was switched off, false means it is on. A key that was
// never written also reads as false, so a test that cares about the difference must ask hasKey as
// well.
bool pushState()
{
    return UserDefaults::shared().boolForKey("PUSHSTATE");
}
}

class SettingsScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void screenShowsItsRowsVersionAndLogout()
    {
        SettingsFixture app;
        app.harness.signIn();
        auto* screen = app.open<SettingsViewController>();
        QCOMPARE(app.nav->navigationBar()->titleText(), QStringLiteral("设置"));

        QCOMPARE(pushRow(screen)->titleLabel()->text(), QStringLiteral("消息提醒"));
        QVERIFY(!pushRow(screen)->pushBtn()->isOn());  // not registered with the device yet
        const QStringList titles{"清空缓存", "意见反馈", "关于卢米可"};
        for (int row = 0; row < 3; ++row) {
            SettingInfoTableViewCell* cell = infoRow(screen, row);
            QCOMPARE(cell->titleLabel()->text(), titles[row]);
            // Just the cache row has a figure to show; the two rows that lead to another screen
            // show the enter image instead.
            QCOMPARE(cell->countLabel()->isVisible(), row == 0);
            QCOMPARE(cell->enterImageView()->isVisible(), row != 0);
            QCOMPARE(screen->settingsTable()->rectForRow({1, row}).height(), 50.0);
        }
        // A gap of 10 above each group, none below.
        QCOMPARE(screen->settingsTable()->rectForRow({0, 0}).top(), 10.0);
        // The first gap of 10, the switch row of 50 and the second gap of 10 put this row at 70.
        QCOMPARE(screen->settingsTable()->rectForRow({1, 0}).top(), 70.0);
        // Only the session archive is in the cache folder so far.
        QCOMPARE(cacheText(screen), QStringLiteral("0.0M"));
        // Positions are derived from the current screen size. The table starts at 64 and stops 49
        // short of the bottom, exactly where the logout button begins.
        const int w = DeviceProfile::screenSize().width();
        const int h = DeviceProfile::screenSize().height();
        QCOMPARE(screen->settingsTable()->geometry(), QRect(0, 64, w, h - 64 - 49));
        QCOMPARE(app.driver.text("versionLabel"), QStringLiteral("Version" LUMEKO_SHORT_VERSION));
        QCOMPARE(app.driver.find("versionLabel")->geometry(), QRect((w - 100) / 2, h - 100, 100, 30));
        QCOMPARE(app.driver.text("logoutButton"), QStringLiteral("退出当前账号"));
        QCOMPARE(app.driver.find("logoutButton")->geometry(), QRect(0, h - 49, w, 49));

        // The page is reported while it is on screen.
        QCOMPARE(SettingsFixture::analytics("page_begin"), QStringList{"设置"});
        auto* feedback = new FeedbackViewController;
        app.push(feedback);
        // Pushing another screen on top is enough to end the page; settings is still in the stack
        // at this point.
        QCOMPARE(SettingsFixture::analytics("page_end"), QStringList{"设置"});
        TestHarness::grab(&app.window, "settings-feedback-pushed");
    }

    void rowsOpenFeedbackAndAbout()
    {
        SettingsFixture app;
        app.harness.signIn();
        auto* screen = app.open<SettingsViewController>();
        TestHarness::grab(&app.window, "settings");

        QVERIFY(app.driver.tap(infoRow(screen, 1)));
        app.finishTransitions();
        QVERIFY(qobject_cast<FeedbackViewController*>(app.top()));
        // (-1, -1) means that no row is selected, so the highlight from the tap does not remain
        // when the user comes back.
        QCOMPARE(screen->settingsTable()->indexPathForSelectedRow(), IndexPath(-1, -1));
        QVERIFY(app.driver.tap("backControl"));
        app.finishTransitions();
        QCOMPARE(app.top(), screen);

        QVERIFY(app.driver.tap(infoRow(screen, 2)));
        app.finishTransitions();
        QVERIFY(qobject_cast<AboutViewController*>(app.top()));
        // Both rows have been opened by now, yet one event is logged: opening the about screen
        // records none.
        QCOMPARE(SettingsFixture::analytics("event"), QStringList{"设置-意见反馈"});

        // A tap on the switch row itself does nothing.
        QVERIFY(app.driver.tap("backControl"));
        app.finishTransitions();
        QVERIFY(app.driver.tap(pushRow(screen), QPoint(60, 25)));
        app.finishTransitions();
        QCOMPARE(app.top(), screen);
        // The switch began as off, so a tap that reached it would have registered the device.
        QVERIFY(!PushRegistry::shared().isRegisteredForRemoteNotifications());
    }

    // Follows one switch through off, away and back, and on again. Three places have to agree at
    // each stage: the stored flag, the device's push registration and the server's view of the
    // connection.
    void pushSwitchDisconnectsAndConnectsTheMessagingClient()
    {
        SettingsFixture app;
        QVERIFY(app.signInAndConnect());
        // Registered before the screen opens, because the switch takes its first position from the
        // device registration. Without this it would start as off and the first tap would do the
        // opposite.
        PushRegistry::shared().registerForRemoteNotifications();
        MessagingHub& hub = app.harness.server().messaging();
        auto* screen = app.open<SettingsViewController>();
        QVERIFY(pushRow(screen)->pushBtn()->isOn());

        // Off: no more notices until the next connection, but the account stays with the client.
        QVERIFY(app.driver.tap(pushRow(screen)->pushBtn()));
        QVERIFY(pushState());
        QVERIFY(!PushRegistry::shared().isRegisteredForRemoteNotifications());
        // The flag and registration change with the tap, but the server learns of the disconnect
        // later, hence the wait.
        QVERIFY(app.harness.waitFor([&]() { return !hub.isOnline(app.userId()); }));
        // The server counts logouts apart from lost connections, so being offline with a count of
        // 0 tells a plain disconnect from a logout.
        QCOMPARE(hub.logoutCount(app.userId()), 0);
        TestHarness::grab(&app.window, "settings-push-off");

        // Back on the screen later: the switch shows what the device says.
        app.open<FeedbackViewController>();
        QVERIFY(app.driver.tap("backControl"));
        app.finishTransitions();
        QVERIFY(!pushRow(screen)->pushBtn()->isOn());

        // On: registered for badge, sound and alert, and connected again.
        const int tokensBefore = int(hub.connectTokens().size());
        QVERIFY(app.driver.tap(pushRow(screen)->pushBtn()));
        QVERIFY(!pushState());
        // A missing key would read as false too; this shows that the value was stored and not
        // removed.
        QVERIFY(UserDefaults::shared().hasKey("PUSHSTATE"));
        QVERIFY(PushRegistry::shared().isRegisteredForRemoteNotifications());
        app.harness.settle();
        QCOMPARE(PushRegistry::shared().currentUserNotificationSettings(),
                 PushRegistry::Badge | PushRegistry::Sound | PushRegistry::Alert);
        QVERIFY(app.harness.waitFor([&]() { return hub.isOnline(app.userId()); }));
        // Exactly one more token than before the tap: the switch connects once, without a
        // duplicate attempt, and the next check ties that attempt to the current session's token.
        QCOMPARE(hub.connectTokens().size(), tokensBefore + 1);
        QCOMPARE(hub.connectTokens().constLast(), Session::shared().sessionModel().rong_token.text());
        TestHarness::grab(&app.window, "settings-push-on");
    }

    // Separates the two halves of the switch when nobody is signed in. Turning it on still
    // registers the device and stores the flag but must not connect, while turning it off must
    // still drop a connection that outlived the session.
    void pushSwitchWhileSignedOutOpensNoConnection()
    {
        SettingsFixture app;
        MessagingHub& hub = app.harness.server().messaging();
        QVERIFY(app.signInAndConnect());
        // The session ends elsewhere while the client stays connected.
        Session::shared().setMessagingHooks({});
        // The hooks were emptied just before, so this sign-out does not reach the messaging client
        // and the connection stays up.
        Session::shared().signOut();
        auto* screen = app.open<SettingsViewController>();

        QVERIFY(app.driver.tap(pushRow(screen)->pushBtn()));  // on
        QVERIFY(PushRegistry::shared().isRegisteredForRemoteNotifications());
        QVERIFY(!pushState());
        QVERIFY(app.driver.tap(pushRow(screen)->pushBtn()));  // off: still disconnects
        QVERIFY(pushState());
        QVERIFY(app.harness.waitFor([&]() { return !hub.isOnline(app.userId()); }));

        // Counted after the disconnect, so any token added from here on comes from the next tap.
        const int tokensBefore = int(hub.connectTokens().size());
        QVERIFY(app.driver.tap(pushRow(screen)->pushBtn()));  // on again, signed out
        // An absence cannot be waited for. Settling gives an unwanted connection attempt the time
        // to show up before the counts are compared.
        app.harness.settle();
        QVERIFY(PushRegistry::shared().isRegisteredForRemoteNotifications());
        QCOMPARE(hub.connectTokens().size(), tokensBefore);
        QCOMPARE(MessagingClient::shared().connectionStatus(), int(MessagingClient::Unconnected));
    }

    void clearingTheCacheKeepsTheArchivesAndShowsTheNewSize()
    {
        SettingsFixture app;
        app.harness.signIn();
        const QString caches = Sandbox::caches();
        SettingsFixture::writeFile(AppFilePaths::draftsArchive(), 1000);
        SettingsFixture::writeFile(AppFilePaths::noticeStore(), 1000);
        SettingsFixture::writeFile(caches + "/other.plist", 1000);
        SettingsFixture::writeFile(caches + "/images/a.jpg", 2 * 1024 * 1024);
        // A plist inside a folder: it goes with the folder, unlike the plist files directly in the
        // cache folder.
        SettingsFixture::writeFile(caches + "/images/deep/inner.plist", 300 * 1024);
        SettingsFixture::writeFile(caches + "/web/b.bin", 200 * 1024);
        auto* screen = app.open<SettingsViewController>();
        // 2048 KB, 300 KB and 200 KB make 2548 KB, and the three files of 1000 bytes add about 3
        // more. Divided by 1024 that is roughly 2.49, shown as 2.5M. Files in nested folders are
        // therefore part of the sum.
        QCOMPARE(cacheText(screen), QStringLiteral("2.5M"));

        // "取消" changes nothing.
        QVERIFY(app.driver.tap(infoRow(screen, 0)));
        app.harness.settle();
        QCOMPARE(AlertCenter::shared().visible().size(), 1);
        AlertSpec alert = AlertCenter::shared().visible().first();
        // The question repeats the size shown in the row.
        QCOMPARE(alert.title, QStringLiteral("缓存2.5M,确定要清理呢？"));
        QCOMPARE(alert.message, QString());
        QCOMPARE(alert.buttons, QStringList({"取消", "确定"}));
        TestHarness::grab(&app.window, "settings-cache-confirmation");
        QVERIFY(AlertCenter::shared().pressTitle("取消"));
        app.harness.settle();
        QVERIFY(QFile::exists(caches + "/images/a.jpg"));
        QCOMPARE(cacheText(screen), QStringLiteral("2.5M"));

        // "确定" clears; what is written meanwhile is counted in the new size.
        QVERIFY(app.driver.tap(infoRow(screen, 0)));
        app.harness.settle();
        QVERIFY(AlertCenter::shared().pressTitle("确定"));
        app.harness.settle();
        // Hidden entries are listed too, so a leftover dot file would make the comparison fail.
        QStringList left = QDir(caches).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // Sorting goes by character code, which puts the capital Q ahead of the lower-case names.
        left.sort();
        QCOMPARE(left, QStringList({"QiNiuModel.plist", "other.plist", "pushNewInfo.plist", "videoModel.plist"}));
        // The session archive is among the files kept, so clearing must not sign the user out.
        QVERIFY(Session::isSignedIn());
        // The plist files that stay still count, but a few thousand bytes round down to 0.0M.
        QCOMPARE(cacheText(screen), QStringLiteral("0.0M"));
        QCOMPARE(Toast::visibleToasts().size(), 1);
        QCOMPARE(Toast::visibleToasts().constFirst()->text(), QStringLiteral("清理完成"));
        TestHarness::grab(&app.window, "settings-cache-cleared");
        // Moves the harness clock past the toast's lifetime instead of really waiting for it.
        app.harness.advance(Toast::toastMs);
        QVERIFY(Toast::visibleToasts().isEmpty());
        // Two taps on the row and one confirmation; the cancelled round adds no event of its own.
        QCOMPARE(SettingsFixture::analytics("event"),
                 QStringList({"设置-清空缓存", "设置-清空缓存", "设置-清空缓存-确定"}));
    }

    // The question is still asked and confirmed here; the refusal comes after it. It shows in
    // three ways: the file survives, the size stays the same and no completion toast appears.
    void aCacheFolderThatIsNotSafeIsLeftAlone()
    {
        SettingsFixture app;
        app.harness.signIn();
        SettingsFixture::writeFile(Sandbox::caches() + "/images/a.jpg", 1024 * 1024);
        // Should the cache folder ever resolve to the user's home, nothing in it is touched.
        const SettingsFixture::HomeOverride home(Sandbox::caches());
        auto* screen = app.open<SettingsViewController>();
        QVERIFY(app.driver.tap(infoRow(screen, 0)));
        app.harness.settle();
        QVERIFY(AlertCenter::shared().pressTitle("确定"));
        app.harness.settle();
        QVERIFY(QFile::exists(Sandbox::caches() + "/images/a.jpg"));
        // One file of 1024 * 1024 bytes is exactly 1.0M, so any loss would show in the text.
        QCOMPARE(cacheText(screen), QStringLiteral("1.0M"));
        QVERIFY(Toast::visibleToasts().isEmpty());
    }

    void aCacheFolderThatLinksElsewhereLeavesThatFolderWhole()
    {
        SettingsFixture app;
        app.harness.signIn();
        // "Library/Caches" itself a link to a folder outside the sandbox.
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.path();
        // One file lies in a subfolder and one at the top, so a deletion at either level would be
        // noticed.
        SettingsFixture::writeFile(outside + "/photos/a.jpg", 1024 * 1024);
        SettingsFixture::writeFile(outside + "/notes.txt", 10);
        // The real folder has to go first, because a link cannot be created under a name that
        // already exists.
        QVERIFY(QDir(Sandbox::caches()).removeRecursively());
        QVERIFY(QFile::link(outside, Sandbox::root() + "/Library/Caches"));
        auto* screen = app.open<SettingsViewController>();
        QVERIFY(app.driver.tap(infoRow(screen, 0)));
        app.harness.settle();
        QVERIFY(AlertCenter::shared().pressTitle("确定"));
        app.harness.settle();
        QVERIFY(QFile::exists(outside + "/photos/a.jpg"));
        QVERIFY(QFile::exists(outside + "/notes.txt"));
        // The toast announces a finished clearing, so it must not appear when nothing was cleared.
        QVERIFY(Toast::visibleToasts().isEmpty());
    }

    // Runs the logout question twice, first cancelled and then confirmed, so that the first round
    // proves the session, the screen and the notification count are untouched until the user
    // agrees.
    void logoutAsksThenEndsTheSession()
    {
        SettingsFixture app;
        QVERIFY(app.signInAndConnect());
        Session::shared().displayProfile().userName = QStringLiteral("陈跑跑");
        // Saved so that there is a display profile on disk whose removal can be checked after the
        // logout.
        Session::shared().saveDisplayProfile(Session::shared().displayProfile());
        auto* screen = app.open<SettingsViewController>();
        QVERIFY(screen);

        QVERIFY(app.driver.tap("logoutButton"));
        app.harness.settle();
        // value(0) yields an empty spec when no alert is up, so the message check fails cleanly
        // where first() would be invalid on an empty list.
        AlertSpec alert = AlertCenter::shared().visible().value(0);
        QCOMPARE(alert.title, QString());
        QCOMPARE(alert.message, QStringLiteral("您确定要退出当前用户吗？"));
        QCOMPARE(alert.buttons, QStringList({"取消", "确定"}));
        QCOMPARE(alert.tag, SettingsViewController::logoutAlertTag);
        TestHarness::grab(&app.window, "settings-logout-alert");

        QVERIFY(AlertCenter::shared().press(0));  // "取消"
        app.finishTransitions();
        QVERIFY(Session::isSignedIn());
        QCOMPARE(app.top(), screen);
        QCOMPARE(NotificationCenter::shared().postCount("loginOutTomine"), 0);

        QVERIFY(app.driver.tap("logoutButton"));
        app.harness.settle();
        QVERIFY(AlertCenter::shared().press(1));  // "确定"
        app.finishTransitions();
        QVERIFY(!Session::isSignedIn());
        QVERIFY(!QFile::exists(AppFilePaths::sessionModel()));
        QVERIFY(!QFile::exists(AppFilePaths::displayProfile()));
        QCOMPARE(NotificationCenter::shared().postCount("loginOutTomine"), 1);
        // Logging out also leaves the settings screen and returns to the root of the stack.
        QCOMPARE(app.top(), app.nav->rootViewController());
        // Unlike the push switch, which leaves this count at 0, a logout is reported to the
        // server, and it arrives later.
        QVERIFY(app.harness.waitFor([&]() { return app.harness.server().messaging().logoutCount(app.userId()) == 1; }));
    }
};

LUMEKO_TEST(SettingsScreenTest)
#include "SettingsScreenTest.moc"
