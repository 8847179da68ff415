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
#include "tools/devserver/DevServer.h"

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
        // The name and note of both people shown (with a sex and a birthday, so the row has both
        // icons); the sample's own when empty.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("suffix");
        // The longest name the profile editor takes, a Latin name past the name's limit, and a note
        // of several lines.
        const QString longName = QStringLiteral("游泳达人游泳达人游泳");
        const QString latinName = QStringLiteral("Maximilian Alexander Montgomery");
        const QString note =
            QStringLiteral("国家一级游泳运动员，专注自由泳与蝶泳教学十二年，带过的孩子有三个进了省队。");
        for (const QSize& screen : {QSize(375, 667), QSize(320, 480)}) {
            const QString size = QString("%1x%2").arg(screen.width()).arg(screen.height());
            QTest::newRow(qPrintable(size)) << screen << QString() << QString() << QString();
            QTest::newRow(qPrintable(size + " long name")) << screen << longName << note << "-long";
            QTest::newRow(qPrintable(size + " latin name")) << screen << latinName << note << "-latin";
        }
    }
    void pages()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, name);
        QFETCH(QString, note);
        QFETCH(QString, suffix);
        PersonStage s;
        // The harness starts from the default screen: set this one after it.
        DeviceProfile::setScreenSize(screen);
        s.host.window.setFixedSize(screen);
        const auto named = [&suffix](const QString& grab) { return sized(grab + suffix); };
        if (!name.isEmpty())
            for (const char* id : {"10001", "10002"})
                s.server().data().updateUser(
                    id,
                    {{"user_name", name}, {"user_note", note}, {"user_gender", "1"}, {"user_birthday", "1990-03-25"}});
        // The Q&A part's own ask box, as the app installs it.
        s.open("");
        TestHarness::grab(&s.host.window, named("person-own-page"));

        auto* star = s.open("10002");
        QVERIFY(star->header()->askBox());
        TestHarness::grab(&s.host.window, named("person-star-page"));

        // Followed first, so the star's fans list, opened afresh, has a row.
        QVERIFY(s.host.driver.tap(star->header()->personBtn()));
        QVERIFY(s.waitFor("attentiondo"));
        star = s.open("10002", PersonHomePageViewController::Fans);
        QVERIFY(!star->fans().isEmpty());
        // The strip and a row of the list in view, under a tall header on a small screen too.
        const qreal below = star->header()->height() + 120 - star->table()->height();
        star->table()->setContentOffset(QPointF(0, qMax<qreal>(0, below)));
        s.host.harness.settle();
        TestHarness::grab(&s.host.window, named("person-fans-list"));

        star->table()->setContentOffset(QPointF());
        QVERIFY(s.host.driver.tap(star->header()->findChild<QWidget*>("personPageHeaderImgView")));
        s.host.harness.settle();
        QVERIFY(star->header()->avatarViewer() && star->header()->avatarViewer()->isVisible());
        TestHarness::grab(&s.host.window, named("person-avatar-viewer"));
    }

    void mineTab_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("375x667") << QSize(375, 667);
        QTest::newRow("320x480") << QSize(320, 480);
    }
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
