/*
 * Starts the app through AppStartup with a `--server` argument, lets the launch picture run out,
 * and taps the button of the forced update prompt. The link that opens must be the store address
 * on that same server. The fixture lends its server, home directory and clock, while its own
 * launch goes unused.
 */
#include "core/app/AppDelegate.h"
#include "core/app/AppStartup.h"
#include "core/shell/MainTabBarController.h"
#include "core/shell/UpdatePromptView.h"
#include "platform/foundation/Configuration.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Window.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestRegistry.h"

#include <QPushButton>
#include <QTest>

// The app started with `--server host:port` speaks to that server alone: its links too.
class ServerOptionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theForcedUpdateLinkNamesTheServerGivenAtStart()
    {
        ShellFixture f;
        ShellFixture::markGuideSeen();
        ShellFixture::storeSplash();
        f.server().data().setClientUpdate("forced");
        // A start on a fresh machine: nothing but the command line says where the server is.
        Configuration::clearOverrides();
        // Set after the clearing, which would otherwise drop this override too.
        Configuration::setOverride("network/ignore_platform", "true");
        AppStartup startup({"lumeko", "--home", f.harness.home(), "--server", f.server().host()});
        QVERIFY(startup.launch());
        Window* window = startup.delegate()->window();
        auto* tabs = qobject_cast<MainTabBarController*>(window->rootViewController());
        QVERIFY(tabs);
        // The stored splash counts down for three seconds before the version is asked, so no
        // prompt can come sooner.
        f.harness.advance(3000);
        QVERIFY(f.waitForReplies("getclientversion"));
        f.harness.settle();
        UpdatePromptView* prompt = tabs->updateView();
        QVERIFY(prompt);
        QVERIFY(ScreenDriver(window).tap(prompt->leftButton()));
        QCOMPARE(UrlOpener::shared().openedURLs(), QList<QUrl>{QUrl(f.server().url("/store/lumeko"))});
    }
};

LUMEKO_TEST(ServerOptionTest)
#include "ServerOptionTest.moc"
