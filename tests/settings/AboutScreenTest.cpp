/*
 * Runs the about screen inside a SettingsFixture, against the harness's own server. Opening the
 * screen sends getclientversion, so a test that wants a special reply overrides the command before
 * calling open(), then waits for the reply before looking at alerts. The rows are tapped like a
 * user would, and each must lead to its own web page and back. The update offer is followed from
 * the server's reply through AlertCenter to the address handed to UrlOpener.
 */
#include "core/settings/AboutHeaderView.h"
#include "core/settings/AboutViewController.h"
#include "core/settings/SettingInfoTableViewCell.h"
#include "core/ui/WebPageViewController.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationBar.h"
#include "tests/settings/SettingsFixture.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QLabel>
#include <QTest>

namespace {
// The cell at the given row of section 0, or null if the table has no such cell or it is of
// another class.
SettingInfoTableViewCell* row(AboutViewController* screen, int index)
{
    return qobject_cast<SettingInfoTableViewCell*>(screen->aboutTableView()->cellForRow({0, index}));
}

// Returns whatever UrlOpener has opened, unfiltered, so comparing with an empty list also proves
// that nothing else was opened.
QList<QUrl> storeOpenings()
{
    return UrlOpener::shared().openedURLs();
}
}

class AboutScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsLogoVersionAndTheThreePages()
    {
        SettingsFixture app;
        auto* screen = app.open<AboutViewController>();
        // The reply must be in before the last check: an empty alert list would prove nothing
        // while the version check is still under way.
        QVERIFY(app.harness.waitForReplies("getclientversion"));
        QCOMPARE(app.nav->navigationBar()->titleText(), QStringLiteral("关于卢米可"));
        QVERIFY(!app.nav->isNavigationBarHidden());
        QCOMPARE(screen->protocolHeaderView()->versionLabel()->text(), QStringLiteral(LUMEKO_SHORT_VERSION "v"));
        QVERIFY(!screen->protocolHeaderView()->logoImageView()->pixmap().isNull());
        const QStringList titles{"卢米可用户协议", "卢米可社区管理规则", "vu社区发布规则"};
        QCOMPARE(screen->titleArray(), titles);
        for (int index = 0; index < 3; ++index) {
            QCOMPARE(row(screen, index)->titleLabel()->text(), titles[index]);
            QVERIFY(row(screen, index)->enterImageView()->isVisible());
            QVERIFY(!row(screen, index)->countLabel()->isVisible());
            QCOMPARE(screen->aboutTableView()->rectForRow({0, index}).height(), 50.0);
        }
        const QSize screenSize = DeviceProfile::screenSize();
        // The table starts at y 64 and takes the rest of the height; on a 375x667 screen that is
        // 375 wide and 603 high.
        QCOMPARE(screen->aboutTableView()->geometry(), QRect(0, 64, screenSize.width(), screenSize.height() - 64));
        // No newer version (the dev server's default): no alert.
        QVERIFY(AlertCenter::shared().visible().isEmpty());
        TestHarness::grab(&app.window, "about");
    }

    void rowsOpenTheirPagesInOrder()
    {
        SettingsFixture app;
        auto* screen = app.open<AboutViewController>();
        // Same order as the titles: the row index picks both the title and the address, so a new
        // row needs an entry in the right place.
        const QStringList paths{"/protocol/xieyi.html", "/protocol/manage.html", "/protocol/ridaze.html"};
        for (int index = 0; index < 3; ++index) {
            QVERIFY(app.driver.tap(row(screen, index)));
            app.finishTransitions();
            // Fetched anew on each pass, since every tap opens another page on top. The cast gives
            // null if the tap led to a different screen.
            auto* page = qobject_cast<WebPageViewController*>(app.top());
            QVERIFY(page);
            QCOMPARE(page->titleStr(), screen->titleArray().at(index));
            QCOMPARE(page->serviceUrlStr(), app.harness.server().url(paths[index]));
            // The text can only be checked once loading has ended.
            QVERIFY(app.harness.waitFor([&]() { return !page->webView()->isLoading(); }));
            QVERIFY(page->webView()->toPlainText().contains(screen->titleArray().at(index)));
            // The row must not stay selected after it has opened its page; (-1, -1) stands for no
            // selection.
            QCOMPARE(screen->aboutTableView()->indexPathForSelectedRow(), IndexPath(-1, -1));
            if (index == 0)
                TestHarness::grab(&app.window, "about-agreement-page");
            QVERIFY(app.driver.tap("backControl"));
            app.finishTransitions();
            // Back on the about screen the bar shows again, though the page hid it on leaving.
            QCOMPARE(app.top(), screen);
            QVERIFY(!app.nav->isNavigationBarHidden());
        }
    }

    void versionCheckOffersTheUpdate_data()
    {
        QTest::addColumn<QString>("forceUpdate");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<bool>("opensStore");
        // Each row gives the force_update value, the buttons expected for it, the one to press and
        // whether that opens the store.
        QTest::newRow("optional, later") << "false" << QStringList{"取消", "去更新"} << "取消" << false;
        QTest::newRow("optional, update") << "false" << QStringList{"取消", "去更新"} << "去更新" << true;
        // Only "true" forces the update. Any other text, here "yes", still offers the cancel
        // button.
        QTest::newRow("other value is optional") << "yes" << QStringList{"取消", "去更新"} << "去更新" << true;
        QTest::newRow("forced") << "true" << QStringList{"去更新"} << "去更新" << true;
    }
    void versionCheckOffersTheUpdate()
    {
        QFETCH(QString, forceUpdate);
        QFETCH(QStringList, buttons);
        QFETCH(QString, pressed);
        QFETCH(bool, opensStore);
        SettingsFixture app;
        // Set before open(), because the screen asks for the version as it opens. The lambda
        // copies forceUpdate, so it doesn't depend on this function's locals.
        app.harness.server().overrideCommand("getclientversion", [forceUpdate](const QVariantMap&) {
            return CommandReply::ok(QVariantMap{{"description", "修复了闪退。提升了播放速度。"},
                                                {"force_update", forceUpdate},
                                                {"version_name", "1.7.0"}});
        });
        auto* screen = app.open<AboutViewController>();
        QVERIFY(app.harness.waitForReplies("getclientversion"));
        // Asked once, without a token or any "info".
        const QVariantMap sent = app.harness.server().last("getclientversion")->envelope;
        QVERIFY(!sent.contains("info"));
        QVERIFY(!sent.value("base").toMap().contains("lumeko_token"));

        QCOMPARE(AlertCenter::shared().visible().size(), 1);
        const AlertSpec alert = AlertCenter::shared().visible().first();
        QCOMPARE(alert.title, QStringLiteral("新版本来了"));
        // The server sends the description on one line; the screen adds a line break after each
        // "。", the last one included. Two sentences therefore give two breaks.
        QCOMPARE(alert.message, QStringLiteral("修复了闪退。\n提升了播放速度。\n"));
        QCOMPARE(alert.buttons, buttons);
        // The screen keeps the cancel title only when the alert has two buttons; a forced update
        // leaves it empty.
        QCOMPARE(screen->cancelButton(), buttons.size() == 2 ? QStringLiteral("取消") : QString());
        // Takes one picture of each kind of alert: the "optional, later" row gives the optional
        // one, the "forced" row the other.
        if (forceUpdate == "true" || pressed == "取消")
            TestHarness::grab(&app.window, forceUpdate == "true" ? "about-update-forced" : "about-update");

        QVERIFY(AlertCenter::shared().pressTitle(pressed));
        app.harness.settle();
        QVERIFY(AlertCenter::shared().visible().isEmpty());
        // Pressing "去更新" opens the store address once; "取消" opens nothing. Either way the alert
        // closes.
        QCOMPARE(storeOpenings(),
                 opensStore ? QList<QUrl>{QUrl(app.harness.server().url("/store/lumeko"))} : QList<QUrl>{});
        // Answering the alert must not start a second version check.
        QCOMPARE(app.harness.server().count("getclientversion"), 1);
    }

    void versionCheckFailures()
    {
        SettingsFixture app;
        // This refusal is a proper reply carrying a message, unlike the HTTP 500 further down, and
        // its text is shown to the user.
        app.harness.server().overrideCommand("getclientversion",
                                             [](const QVariantMap&) { return CommandReply::fail("服务器维护中"); });
        app.open<AboutViewController>();
        QVERIFY(app.harness.waitForReplies("getclientversion"));
        QCOMPARE(AlertCenter::shared().visible().size(), 1);
        QCOMPARE(AlertCenter::shared().visible().first().message, QStringLiteral("服务器维护中"));
        QCOMPARE(AlertCenter::shared().visible().first().title, QStringLiteral("提示"));

        // A transport failure is silent here (the request service may show its one network alert).
        AlertCenter::shared().dismissAll();
        // The earlier refusal alert is dismissed first, so that what is visible afterwards comes
        // from the second screen.
        app.harness.server().failCommand("getclientversion", 500);
        auto* again = app.open<AboutViewController>();
        // The count includes the reply to the first screen, so the second screen's reply is number
        // 2.
        QVERIFY(app.harness.waitForReplies("getclientversion", 2));
        QCOMPARE(again->cancelButton(), QString());
        // The list may hold other alerts, so the check is only that none of them offers an update.
        for (const AlertSpec& alert : AlertCenter::shared().visible())
            QVERIFY(alert.title != QStringLiteral("新版本来了"));
    }
};

LUMEKO_TEST(AboutScreenTest)
#include "AboutScreenTest.moc"
