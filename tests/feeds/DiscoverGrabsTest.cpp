/*
 * Walks one running app through both rankings, user and topic search, a search that finds nobody,
 * the topic list and a channel page, and takes a picture at each stop. A data row sets the screen
 * size and whether long texts are put into the server's replies before the tab opens. Each stop
 * starts from the screen the previous one left, so the order of steps matters, and the reply
 * numbers waited for are running totals per command. Besides the bar's colours, the asserts check
 * only that the steps and replies came through.
 */
#include "core/shell/MainTabBarController.h"
#include "feeds/DiscoverViewController.h"
#include "feeds/SearchViewController.h"
#include "feeds/TopicListViewController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "tests/feeds/DiscoverTab.h"
#include "tests/support/ReplyWalk.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/DevServer.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {
// Lets the pictures the screen asked for arrive.

void grab(DiscoverTab& d, const QString& name, QSize screen)
{
    // A failed wait marks the test failed and skips this picture, but returns only from this
    // helper, so the walk goes on.
    QVERIFY(d.tab.harness.waitUntilQuiet());
    // "stars-long" on a 320x480 screen becomes "discover-stars-long-320x480"; the size and the
    // suffix keep the pictures of the four data rows apart.
    TestHarness::grab(d.tab.window(), QString("discover-%1-%2x%3").arg(name).arg(screen.width()).arg(screen.height()));
}
}

class DiscoverGrabsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rankingsSearchChannelAndTopics_data()
    {
        QTest::addColumn<QSize>("screen");
        // The first star's name and note, and what every topic is called; the sample's own when empty.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("topic");
        // The longest name the profile editor takes, and a note and a topic name longer than a row.
        const QString name = QStringLiteral("游泳达人游泳达人游泳");
        const QString note = QStringLiteral("国家一级游泳运动员，专注自由泳与蝶泳教学十二年，带过的孩子有三个进了省队");
        const QString topic = QStringLiteral("冬季晨跑打卡挑战赛第二季：每天五公里坚持一百天不间断");
        // Two rows per size: "375x667" with the sample's texts and "375x667 long texts" with the
        // three above.
        for (const QSize& screen : {QSize(375, 667), QSize(320, 480)}) {
            const QString size = QString("%1x%2").arg(screen.width()).arg(screen.height());
            QTest::newRow(qPrintable(size)) << screen << QString() << QString() << QString();
            QTest::newRow(qPrintable(size + " long texts")) << screen << name << note << topic;
        }
    }
    void rankingsSearchChannelAndTopics()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, name);
        QFETCH(QString, note);
        QFETCH(QString, topic);
        DiscoverTab d(screen);
        const QString texts = name.isEmpty() ? QString() : QStringLiteral("-long");
        if (!name.isEmpty()) {
            // The star who answers most heads the ranking.
            d.tab.server().data().updateUser("10002", {{"user_name", name}, {"user_note", note}});
            // The outer lambda keeps its own copy of the topic because it runs for later replies;
            // the inner one only borrows it for a single walk. Texts under keys other than
            // activity_name are handed back as they came.
            d.tab.server().setReplyFilter([topic](const QVariantMap& reply) {
                return ReplyWalk::changed(reply,
                                          [&topic](const QString& key, const QString& text) -> QVariant {
                                              return key == QLatin1String("activity_name") ? topic : text;
                                          })
                    .toMap();
            });
        }
        // The texts have to be changed before this, as the first ranking page is asked for here.
        QVERIFY(d.open());
        grab(d, "stars" + texts, screen);
        // The tab's bar is the blue one, its search icon white on it, its title white.
        NavigationBar* bar = d.navigation()->navigationBar();
        const QImage barImage = bar->grab().toImage();
        // A point 5 pixels in from the bottom right corner stands for the bar's background. The
        // limits ask for a clear blue rather than one exact shade; plain white (255, 255, 255)
        // fails on its red.
        const QColor behindIcon = barImage.pixelColor(bar->width() - 5, bar->height() - 5);
        QVERIFY2(behindIcon.blue() > 150 && behindIcon.red() < 100, qPrintable(behindIcon.name()));
        QCOMPARE(bar->findChild<QLabel*>("navigationTitle")->palette().color(QPalette::WindowText), QColor(Qt::white));
        d.tapRanking(1);
        QVERIFY(d.tab.harness.waitForReplies("tophot"));
        grab(d, "hot" + texts, screen);

        QVERIFY(d.tab.driver().tap("searchButton"));
        d.tab.finishTransitions();
        QVERIFY(d.tab.harness.waitForReplies("searchuser"));
        grab(d, "search" + texts, screen);
        QVERIFY(d.tab.driver().tap("searchTab10001"));
        QVERIFY(d.tab.harness.waitForReplies("searchactivity"));
        grab(d, "search-topics" + texts, screen);
        // Going back to the user tab searches again, so this is searchuser number 2, and the
        // search for the typed name below is number 3.
        QVERIFY(d.tab.driver().tap("searchTab10000"));
        QVERIFY(d.tab.harness.waitForReplies("searchuser", 2));
        QLineEdit* box = qobject_cast<SearchViewController*>(d.top())->textSea();
        // Chinese text reaches a line edit as an input method commit, not as key presses. The
        // Return key afterwards submits it.
        QInputMethodEvent commit;
        commit.setCommitString("没有这个人");
        QCoreApplication::sendEvent(box, &commit);
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(d.tab.harness.waitForReplies("searchuser", 3));
        grab(d, "search-none" + texts, screen);
        // Back to the tab's first page, so that the topic list is pushed onto it and not onto the
        // search.
        d.navigation()->popViewController(false);
        d.tab.finishTransitions();

        d.navigation()->pushViewController(new TopicListViewController, false);
        d.tab.finishTransitions();
        QVERIFY(d.tab.harness.waitForReplies("getactivityinfo"));
        grab(d, "topics" + texts, screen);

        // The channel strip belongs to the home tab, index 0, so the discover tab is left before a
        // channel is tapped.
        d.tab.tabs()->setSelectedIndex(0);
        d.tab.finishTransitions();
        QVERIFY(d.tab.tapChannel(2));
        QVERIFY(d.tab.harness.waitForReplies("getvideobykindtag"));
        grab(d, "channel" + texts, screen);
    }
};

LUMEKO_TEST(DiscoverGrabsTest)
#include "DiscoverGrabsTest.moc"
