#include "core/shell/MainTabBarController.h"
#include "people/MineCentreHeaderView.h"
#include "people/PersonHomePageHeaderView.h"
#include "people/PersonHomePageViewController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "tests/support/Phone.h"
#include "tests/support/SampleAccounts.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

namespace {
using namespace SampleAccounts;
}

// A finger pulls a person's page down wherever on the page it lands: the page asks the server
// again and springs back once it has the answer, never keeps a spinner that waits for nothing.
class PersonPullRoadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aPullBegunOnTheHeaderRefreshes_data()
    {
        QTest::addColumn<QString>("begunOn");
        QTest::newRow("name") << "PersonPageNameLabel";
        QTest::newRow("region") << "PersonPageRegionLabel";
        QTest::newRow("authentication") << "homePageDesLabel";
        QTest::newRow("introduction") << "homeQuestionDesLabel";
        QTest::newRow("avatar") << "personPageHeaderImgView";
    }
    void aPullBegunOnTheHeaderRefreshes()
    {
        QFETCH(QString, begunOn);
        Phone phone;
        DevServer& server = phone.f.server();
        // The star's own page shows every text of the header: name, region, authentication, note.
        QVERIFY(phone.signIn(starMobile, starPassword));
        QVERIFY(phone.tapTab(3));
        auto* mine = phone.top()->view()->findChild<MineCentreHeaderView*>();
        QVERIFY(mine && phone.driver().tap(mine, QPoint(mine->width() / 2, 40)));
        QVERIFY(phone.waitAndSettle("userachievement"));
        QVERIFY(phone.waitAndSettle("getuserinfo"));
        auto* page = phone.topAs<PersonHomePageViewController>();
        QVERIFY(page);
        auto* start = page->header()->findChild<QWidget*>(begunOn);
        QVERIFY(ScreenDriver::isShown(start));
        TestHarness::grab(phone.f.window(), "person-pull-" + begunOn);
        const int lists = server.count("userachievement");

        const QPoint from = start->mapTo(phone.f.window(), start->rect().center());
        phone.driver().drag(from, from + QPoint(0, 150), 10);
        phone.settle();
        QVERIFY(phone.waitAndSettle("userachievement", lists + 1));
        TableView* table = page->table();
        QCOMPARE(table->refreshHeader()->state(), RefreshState::Idle);
        QCOMPARE(table->contentOffset(), QPointF(0, 0));
        QCOMPARE(server.count("userachievement"), lists + 1);
    }
};

LUMEKO_TEST(PersonPullRoadTest)
#include "PersonPullRoadTest.moc"
