#include "core/shell/MainTabBarController.h"
#include "feeds/DiscoverViewController.h"
#include "feeds/SearchViewController.h"
#include "feeds/TopicListViewController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "tests/feeds/DiscoverTab.h"
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {
// Lets the pictures the screen asked for arrive.

void grab(DiscoverTab& d, const QString& name, QSize screen)
{
    QVERIFY(d.tab.harness.waitUntilQuiet());
    TestHarness::grab(d.tab.window(), QString("discover-%1-%2x%3").arg(name).arg(screen.width()).arg(screen.height()));
}
}

class DiscoverGrabsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rankingsSearchChannelAndTopics_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("375x667") << QSize(375, 667);
        QTest::newRow("320x480") << QSize(320, 480);
    }
    void rankingsSearchChannelAndTopics()
    {
        QFETCH(QSize, screen);
        DiscoverTab d(screen);
        QVERIFY(d.open());
        grab(d, "stars", screen);
        // The tab's bar is the blue one, its search icon white on it, its title white.
        NavigationBar* bar = d.navigation()->navigationBar();
        const QImage barImage = bar->grab().toImage();
        const QColor behindIcon = barImage.pixelColor(bar->width() - 5, bar->height() - 5);
        QVERIFY2(behindIcon.blue() > 150 && behindIcon.red() < 100, qPrintable(behindIcon.name()));
        QCOMPARE(bar->findChild<QLabel*>("navigationTitle")->palette().color(QPalette::WindowText), QColor(Qt::white));
        d.tapRanking(1);
        QVERIFY(d.tab.harness.waitForReplies("tophot"));
        grab(d, "hot", screen);

        QVERIFY(d.tab.driver().tap("searchButton"));
        d.tab.finishTransitions();
        QVERIFY(d.tab.harness.waitForReplies("searchuser"));
        grab(d, "search", screen);
        QLineEdit* box = qobject_cast<SearchViewController*>(d.top())->textSea();
        QInputMethodEvent commit;
        commit.setCommitString("没有这个人");
        QCoreApplication::sendEvent(box, &commit);
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(d.tab.harness.waitForReplies("searchuser", 2));
        grab(d, "search-none", screen);
        d.navigation()->popViewController(false);
        d.tab.finishTransitions();

        d.navigation()->pushViewController(new TopicListViewController, false);
        d.tab.finishTransitions();
        QVERIFY(d.tab.harness.waitForReplies("getactivityinfo"));
        grab(d, "topics", screen);

        d.tab.tabs()->setSelectedIndex(0);
        d.tab.finishTransitions();
        QVERIFY(d.tab.tapChannel(2));
        QVERIFY(d.tab.harness.waitForReplies("getvideobykindtag"));
        grab(d, "channel", screen);
    }
};

LUMEKO_TEST(DiscoverGrabsTest)
#include "DiscoverGrabsTest.moc"
