#include "core/shell/MainTabBarController.h"
#include "core/ui/LoadingOverlays.h"
#include "core/ui/PageLoadingView.h"
#include "feeds/HomeChannelPages.h"
#include "feeds/HomeViewController.h"
#include "feeds/HotPageViewController.h"
#include "platform/media/FakeMediaEngine.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarController.h"
#include "tests/feeds/HomeTab.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QTest>

namespace {
const QString unreadable = QStringLiteral("服务器返回的数据无法识别");

// Status "0" and a "data" record without the list or record the screen needs.
QVariantMap withoutTheRecord(const QVariantMap&)
{
    return CommandReply::ok(QVariantMap{{"note", "the list was taken out on the way"}});
}

bool tapTab(HomeTab& tab, int index)
{
    const bool tapped = tab.driver().tap(tab.tabs()->tabBar()->buttonAt(index));
    tab.finishTransitions();
    return tapped;
}

// Taps the first video of the hot page; the detail screen opens over the home tab.
bool openFirstVideo(HomeTab& tab)
{
    CollectionView* list = tab.home()->pages().hotPage()->myCollectionView();
    for (int item = 0; item < 8; ++item) {
        CollectionViewCell* cell = list->cellForItem(IndexPath::forItem(item));
        if (cell && cell->inherits("WaterfallVideoCollectionViewCell")) {
            tab.driver().tap(cell, QPoint(cell->width() / 2, 30));
            tab.finishTransitions();
            return tab.home()->navigationController()->topViewController()->inherits("VideoDetailViewController");
        }
    }
    return false;
}

bool loadingShown()
{
    PageLoadingView* loading = LoadingOverlays::pageLoading();
    return loading && loading->isVisible();
}
}

// A reply that decodes, says status "0" and still lacks what its screen shows (a proxy took
// it out) is said as an unreadable reply is, once; the screen stays as it was and usable.
class MissingRecordTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aReplyWithoutItsRecordIsSaidOnce_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("hot page") << "homepagehot";
        QTest::newRow("recommendation page") << "recommend";
        QTest::newRow("channel page") << "getvideobykindtag";
        QTest::newRow("following page") << "homepageattention";
        QTest::newRow("discover stars") << "topvip";
        QTest::newRow("video detail") << "getvideoinfo";
        QTest::newRow("detail comments") << "getusercommentinfo";
    }
    void aReplyWithoutItsRecordIsSaidOnce()
    {
        QFETCH(QString, command);
        FakeMediaEngine::install();
        HomeTab tab;
        tab.harness.signIn();
        tab.server().overrideCommand(command, withoutTheRecord);
        tab.launch();
        QVERIFY(tab.harness.waitForReplies("gethomepagetoolbar"));
        if (command == QLatin1String("recommend"))
            QVERIFY(tab.tapChannel(0));
        else if (command == QLatin1String("getvideobykindtag"))
            QVERIFY(tab.tapChannel(2));
        else if (command == QLatin1String("homepageattention"))
            QVERIFY(tab.tapChannel(4));
        else if (command == QLatin1String("topvip"))
            QVERIFY(tapTab(tab, 2));
        else if (command != QLatin1String("homepagehot"))
            QVERIFY(tab.waitForHome() && openFirstVideo(tab));
        QVERIFY(tab.harness.waitForReplies(command));
        QVERIFY(tab.harness.waitUntilQuiet());
        tab.harness.advance(1000);
        tab.harness.settle();
        QCOMPARE(tab.alertTexts(), QStringList{unreadable});

        // Once said, the screen is as the user left it: no overlay waits for what never came,
        // and the next press does what it always does.
        QVERIFY(tab.driver().tapAlertButton("确定"));
        tab.harness.settle();
        QVERIFY(tab.alertTexts().isEmpty());
        QVERIFY(!loadingShown());
        if (command == QLatin1String("getvideoinfo") || command == QLatin1String("getusercommentinfo")) {
            QVERIFY(tab.driver().tap("backControl"));
            tab.finishTransitions();
            QCOMPARE(tab.home()->navigationController()->topViewController(), tab.home());
        }
        QVERIFY(tapTab(tab, 3));
        QCOMPARE(tab.tabs()->selectedIndex(), 3);
        QVERIFY(tab.alertTexts().isEmpty());
        FakeMediaEngine::uninstall();
    }
};

LUMEKO_TEST(MissingRecordTest)
#include "MissingRecordTest.moc"
