/*
 * Drives the tab shell through its launch picture and the version check that follows it, against
 * the fixture's server and a clock moved by hand. A splash stored before launch ends by countdown
 * or by a tap on skip, and either way the shell then asks for the version once. A launch with no
 * picture to show asks for none. The version reply decides what comes next: nothing, a prompt with
 * a cancel button, a prompt without one, or an alert. Server answers and stored files are set
 * before launch so that the shell finds them in place.
 */
#include "core/shell/MainTabBarController.h"
#include "core/shell/SplashPicture.h"
#include "core/shell/SplashView.h"
#include "core/shell/UpdatePromptView.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Window.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {
// Gives an empty array when the file cannot be opened. The caller compares bytes taken before and
// after a download, with a picture already stored by launchWithSplash.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tab shell with a splash from an earlier launch, and "getclientversion" answering `update`.
void launchWithSplash(ShellFixture& f, const QString& update = QStringLiteral("none"))
{
    // The guide mark, the stored picture and the server's answer must all be in place before
    // launch, which is when the shell decides whether to show a splash. Callers go on to use
    // currentBackView() without a null check, so the helper ends by verifying it.
    ShellFixture::markGuideSeen();
    ShellFixture::storeSplash();
    ShellFixture::useStandInTabs();
    f.server().data().setClientUpdate(update);
    f.launch();
    QVERIFY(f.tabs()->currentBackView());
}
}

// Each slot that launches builds its own ShellFixture, so request counts start from zero there.
// The exact counts of 0 and 1 rest on that.
class SplashTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aFirstLaunchFetchesTheNextSplashButChecksNoVersion()
    {
        ShellFixture f;
        ShellFixture::markGuideSeen();
        f.launch();
        QVERIFY(!f.tabs()->currentBackView());
        QVERIFY(f.waitForReplies("getimagereplace"));
        const QVariantMap base = f.server().last("getimagereplace")->envelope.value("base").toMap();
        QVERIFY(!base.contains("lumeko_token"));
        QCOMPARE(f.server().last("getimagereplace")->envelope.value("info").toMap().value("version_name").toString(),
                 QStringLiteral(LUMEKO_SHORT_VERSION));
        // The picture arrives after the reply that names it, so the reply alone is not enough to
        // read the file.
        QVERIFY(f.waitForStoredSplash());
        // The picture made for a 667-point high screen.
        QCOMPARE(QImage(SplashPicture::path()).size(), QSize(375, 667));
        // Ten seconds is well past the three-second countdown, so a check tied to a timer would
        // have shown up by now.
        f.harness.advance(10000);
        f.harness.settle();
        QCOMPARE(f.server().count("getclientversion"), 0);
    }

    void theSplashCountsDownThenChecksTheVersionOnce()
    {
        ShellFixture f;
        launchWithSplash(f);
        SplashView* splash = f.tabs()->currentBackView();
        QCOMPARE(splash->geometry(), QRect(0, 0, 375, 667));
        QCOMPARE(splash->currentImageView()->pixmap().size(), QSize(375, 667));
        QCOMPARE(splash->delayButton()->geometry(), QRect(325, 20, 30, 30));
        // The right edge is 285 + 70 = 355 and the bottom 622 + 25 = 647, which leaves 20 points
        // to both edges of the 375x667 screen.
        QCOMPARE(splash->skipButton()->geometry(), QRect(285, 622, 70, 25));
        QVERIFY(ScreenDriver::isShown(splash->skipButton()));
        // The countdown's first tick comes at once.
        f.harness.advance(0);
        // The counter reads 3 at time zero, 2 after one second and 1 after two; the third second
        // removes the splash instead of showing 0.
        QCOMPARE(splash->counter(), 3);
        TestHarness::grab(f.window(), "splash-375x667");

        f.harness.advance(1000);
        QCOMPARE(splash->counter(), 2);
        f.harness.advance(1000);
        QCOMPARE(splash->counter(), 1);
        // Settling first gives a request sent too early the time to arrive, so the zero below
        // means something.
        f.harness.settle();
        QCOMPARE(f.server().count("getclientversion"), 0);
        f.harness.advance(1000);
        QVERIFY(!f.tabs()->currentBackView());
        QVERIFY(f.tabs()->isClick());
        QVERIFY(f.waitForReplies("getclientversion"));
        const QVariantMap envelope = f.server().last("getclientversion")->envelope;
        QVERIFY(!envelope.value("base").toMap().contains("lumeko_token"));
        QVERIFY(!envelope.contains("info"));
        // No newer version: nothing shown.
        QVERIFY(!f.tabs()->updateView());
        // Enough time for a second full countdown, which would raise the count to 2 if the timer
        // outlived the splash.
        f.harness.advance(5000);
        QCOMPARE(f.server().count("getclientversion"), 1);
    }

    void theSkipButtonTakesTheTapAboveTheTabBar_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("375x667") << QSize(375, 667);
        QTest::newRow("320x480") << QSize(320, 480);
    }
    void theSkipButtonTakesTheTapAboveTheTabBar()
    {
        QFETCH(QSize, screen);
        ShellFixture f(screen);
        launchWithSplash(f);
        f.harness.advance(0);
        f.harness.settle();
        const QPushButton* skip = f.tabs()->currentBackView()->skipButton();
        const QPoint middle = skip->mapTo(f.window(), skip->rect().center());
        // QRect::center() of a 70x25 button is (34, 12), so on 375x667 the middle is (285 + 34,
        // 622 + 12) = (319, 634). On 320x480 the same margins give (264, 447).
        QCOMPARE(middle, QPoint(screen.width() - 56, screen.height() - 33));
        TestHarness::grab(f.window(), QString("splash-skip-%1x%2").arg(screen.width()).arg(screen.height()));
        // tapAt gives back the widget that took the tap, so this fails if the tab bar or anything
        // else lies over the button.
        QCOMPARE(f.driver().tapAt(middle), skip);
        QVERIFY(!f.tabs()->currentBackView());
        QVERIFY(f.waitForReplies("getclientversion"));
    }

    void aStoredFileThatIsNoPictureShowsNoSplashAndChecksNoVersion()
    {
        // launchWithSplash does not fit here: it stores a proper picture and insists that the
        // splash shows.
        ShellFixture f;
        ShellFixture::markGuideSeen();
        ShellFixture::useStandInTabs();
        QFile file(SplashPicture::path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html>502 Bad Gateway</html>");
        file.close();
        f.launch();
        QVERIFY(!f.tabs()->currentBackView());
        // Looks through the whole tree below the shell, so a splash view that was built but not
        // set as the current one is caught too.
        QVERIFY(!f.tabs()->findChild<SplashView*>());
        f.harness.advance(5000);
        f.harness.settle();
        QCOMPARE(f.server().count("getclientversion"), 0);
    }

    void skippingAtOnceChecksTheVersionOnce()
    {
        ShellFixture f;
        launchWithSplash(f);
        QVERIFY(f.driver().tap("skipButton"));
        f.harness.settle();
        QVERIFY(!f.tabs()->currentBackView());
        QVERIFY(f.waitForReplies("getclientversion"));
        // The countdown had three seconds left when the skip came. Running past them shows that it
        // does not send a second check.
        f.harness.advance(5000);
        f.harness.settle();
        QCOMPARE(f.server().count("getclientversion"), 1);
    }

    void aDownloadThatIsNoPictureKeepsTheStoredOne()
    {
        ShellFixture f;
        // Must be served before launch, since the shell fetches the next picture as it starts. The
        // name matches the 667-point screen.
        f.server().putMedia("splash-667.png", "<html>502 Bad Gateway</html>", "text/html");
        launchWithSplash(f);
        const QByteArray before = fileBytes(SplashPicture::path());
        QVERIFY(f.waitForReplies("getimagereplace"));
        QVERIFY(f.harness.waitFor([&]() { return f.server().received().size() >= 1; }));
        f.harness.settle();
        QCOMPARE(fileBytes(SplashPicture::path()), before);
        // Calls the store directly as well: it must report the refusal and leave the earlier
        // picture's bytes alone.
        QVERIFY(!SplashPicture::store("not a picture"));
        QCOMPARE(fileBytes(SplashPicture::path()), before);
    }

    void theSplashAddressFollowsTheScreenHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("address");
        QTest::newRow("480") << 480 << "a4";
        QTest::newRow("568") << 568 << "a5";
        QTest::newRow("667") << 667 << "a6";
        QTest::newRow("736") << 736 << "a6p";
        QTest::newRow("other") << 812 << "";
    }
    void theSplashAddressFollowsTheScreenHeight()
    {
        QFETCH(int, height);
        QFETCH(QString, address);
        // Four different values make a mixed-up key visible: a height of 568 must pick image_uri_5
        // and so give a5, never a neighbour's address.
        const QVariantMap result{{"image_uri_4", "a4"},
                                 {"image_uri_5", "a5"},
                                 {"image_uri_6", "a6"},
                                 {"image_uri_6p", "a6p"}};
        QCOMPARE(SplashPicture::addressForScreenHeight(result, height), address);
    }

    void aNormalUpdateCanBeLeftWithCancel()
    {
        ShellFixture f;
        launchWithSplash(f, "normal");
        QVERIFY(f.driver().tap("skipButton"));
        QVERIFY(f.waitForReplies("getclientversion"));
        UpdatePromptView* prompt = f.tabs()->updateView();
        QVERIFY(prompt);
        QVERIFY(ScreenDriver::isShown(prompt->leftButton()));
        QVERIFY(ScreenDriver::isShown(prompt->rightButton()));
        // The line break after a full stop must survive into the text shown, not be folded into
        // one paragraph.
        QVERIFY(prompt->textView()->toPlainText().contains("。\n"));
        TestHarness::grab(f.window(), "update-normal-375x667");

        // The backdrop swallows taps: the tab bar below does not react.
        f.driver().tapAt(QPoint(337, 640));
        // The tap landed at the right end of the bar, so one that leaked through would have moved
        // the selection away from the first tab.
        QCOMPARE(f.tabs()->selectedIndex(), 0);
        QVERIFY(f.driver().tap(prompt->rightButton()));
        f.harness.settle();
        QVERIFY(!f.tabs()->updateView());
        QVERIFY(UrlOpener::shared().openedURLs().isEmpty());
    }

    void aForcedUpdateOnlyLeadsToTheStore()
    {
        ShellFixture f;
        launchWithSplash(f, "forced");
        // Here the countdown runs out by itself, where the normal update is reached through the
        // skip button; both ways lead to the prompt.
        f.harness.advance(3000);
        QVERIFY(f.waitForReplies("getclientversion"));
        UpdatePromptView* prompt = f.tabs()->updateView();
        QVERIFY(prompt);
        // A forced prompt has no cancel button at all, so rightButton() is null rather than
        // hidden.
        QVERIFY(!prompt->rightButton());
        QCOMPARE(prompt->leftButton()->text(), QString("去升级"));
        TestHarness::grab(f.window(), "update-forced-375x667");
        QVERIFY(f.driver().tap(prompt->leftButton()));
        QCOMPARE(UrlOpener::shared().openedURLs(), QList<QUrl>{QUrl(f.server().url("/store/lumeko"))});
        // It stays: there is no way past a forced update but the store.
        QCOMPARE(f.tabs()->updateView(), prompt);
    }

    void aRefusedVersionCheckShowsTheServersText()
    {
        ShellFixture f;
        // Replaces the command's usual answer with a failure, set before launch so that the first
        // check already meets it.
        f.server().overrideCommand("getclientversion",
                                   [](const QVariantMap&) { return CommandReply::fail("版本信息暂不可用"); });
        launchWithSplash(f);
        QVERIFY(f.driver().tap("skipButton"));
        QVERIFY(f.waitForReplies("getclientversion"));
        // The alert may come up a little after the reply is in, hence a second wait before its
        // text is read.
        QVERIFY(f.harness.waitFor([]() { return !AlertCenter::shared().visible().isEmpty(); }));
        QCOMPARE(AlertCenter::shared().visible().first().message, QString("版本信息暂不可用"));
        QVERIFY(!f.tabs()->updateView());
    }
};

// The class is declared with Q_OBJECT in a .cpp file, so the .moc include below has to stay after
// it for the slots to be found.
LUMEKO_TEST(SplashTest)
#include "SplashTest.moc"
