#include "core/shell/MainTabBarController.h"
#include "core/ui/LoadingButton.h"
#include "people/AvatarViewer.h"
#include "people/PersonHomePageHeaderView.h"
#include "people/PersonHomePageViewController.h"
#include "platform/services/MessagingClient.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Window.h"
#include "tests/people/PersonStage.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

namespace {
QString sized(const QString& name)
{
    const QSize screen = DeviceProfile::screenSize();
    return QString("%1-%2x%3").arg(name).arg(screen.width()).arg(screen.height());
}
}

class PersonGrabsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pages_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("375x667") << QSize(375, 667);
        QTest::newRow("320x480") << QSize(320, 480);
    }
    void pages()
    {
        QFETCH(QSize, screen);
        PersonStage s;
        // The harness starts from the default screen: set this one after it.
        DeviceProfile::setScreenSize(screen);
        s.host.window.setFixedSize(screen);
        // The Q&A part's own ask box, as the app installs it.
        s.open("");
        TestHarness::grab(&s.host.window, sized("person-own-page"));

        auto* star = s.open("10002");
        QVERIFY(star->header()->askBox());
        TestHarness::grab(&s.host.window, sized("person-star-page"));

        // Followed first, so the star's fans list, opened afresh, has a row.
        QVERIFY(s.host.driver.tap(star->header()->personBtn()));
        QVERIFY(s.waitFor("attentiondo"));
        star = s.open("10002", PersonHomePageViewController::Fans);
        QVERIFY(!star->fans().isEmpty());
        // The strip and a row of the list in view, under a tall header on a small screen too.
        const qreal below = star->header()->height() + 120 - star->table()->height();
        star->table()->setContentOffset(QPointF(0, qMax<qreal>(0, below)));
        s.host.harness.settle();
        TestHarness::grab(&s.host.window, sized("person-fans-list"));

        star->table()->setContentOffset(QPointF());
        QVERIFY(s.host.driver.tap(star->header()->findChild<QWidget*>("personPageHeaderImgView")));
        s.host.harness.settle();
        QVERIFY(star->header()->avatarViewer() && star->header()->avatarViewer()->isVisible());
        TestHarness::grab(&s.host.window, sized("person-avatar-viewer"));
    }

    void mineTab_data() { pages_data(); }
    void mineTab()
    {
        QFETCH(QSize, screen);
        MessagingClient::resetForTesting();
        TestHarness harness;
        DeviceProfile::setScreenSize(screen);
        harness.signIn();
        MessagingClient::shared().setUnreadCountForTesting("pmsgreceivecomment", 3);
        MessagingClient::shared().setUnreadCountForTesting("pmsgreceivegift", 1);
        Window window;
        window.setFixedSize(screen);
        auto* tabs = new MainTabBarController;
        window.setRootViewController(tabs);
        window.show();
        tabs->setSelectedIndex(3);
        QVERIFY(harness.waitForReplies("getuserinfo"));
        harness.settle();
        TestHarness::grab(&window, sized("mine-tab"));
        MessagingClient::resetForTesting();
    }
};

LUMEKO_TEST(PersonGrabsTest)
#include "PersonGrabsTest.moc"
