/*
 * Opens the person page inside the mine tab and checks the requests it sends to the harness's
 * server, first for another user's id and then for an empty one. Replies have to arrive before the
 * received list or the page's contents are read. The remaining tests call two text helpers
 * directly, one for zodiac signs and one for large counts.
 */
#include "core/session/Session.h"
#include "core/shell/AskBoxFactory.h"
#include "core/ui/LoadingButton.h"
#include "person/Constellation.h"
#include "person/PersonHomepageHeaderView.h"
#include "person/PersonHomepageViewController.h"
#include "person/PersonScreens.h"
#include "person/SegmentControllerView.h"
#include "tests/support/MineTabHost.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

namespace {
// A missing info entry also comes back as an empty map, so a check that must tell absent from
// empty has to look at the envelope itself.
QVariantMap infoOf(const ReceivedRequest& request)
{
    return request.envelope.value("info").toMap();
}
}

class PersonPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anotherUsersPageAsksForItsListsThenTheRecord()
    {
        MineTabHost host;
        PersonScreens::install();
        Session::instance().setNetworkStatus(3);
        auto* page = host.push(new PersonHomepageViewController("10002"));
        QVERIFY(host.harness.waitForReplies("getuserinfo"));
        QVERIFY(host.harness.waitForReplies("useranswer"));
        QStringList order;
        for (const ReceivedRequest& request : host.harness.server().received())
            order.append(request.envelope.value("base").toMap().value("command").toString());
        // Dropped so that its place among the page's own requests does not matter; mid(0, 5)
        // likewise ignores whatever follows the fifth.
        order.removeAll("getrongvalidtoken");
        QCOMPARE(order.mid(0, 5), (QStringList{"userachievement", "userfans", "userattention", "useranswer", "getuserinfo"}));
        for (const QString& command : {"userachievement", "userfans", "userattention", "useranswer"})
            QCOMPARE(infoOf(*host.harness.server().last(command)),
                     (QVariantMap{{"user_id", "10002"}, {"page_size", "20"}, {"page_index", "0"}}));
        QCOMPARE(infoOf(*host.harness.server().last("getuserinfo")), (QVariantMap{{"user_id", "10002"}}));
        QCOMPARE(page->videos().size(), 20);
        QCOMPARE(page->header()->personBtn()->text(), QString("+关注"));
        TestHarness::grab(&host.window, "person-star-page");
    }

    void ownPageSendsNoIdsAndEditsInModeNo()
    {
        MineTabHost host;
        Session::instance().setNetworkStatus(3);
        auto* page = host.push(new PersonHomepageViewController(""));
        QVERIFY(host.harness.waitForReplies("getuserinfo"));
        // The record request must lack the info entry altogether, while for the fans request only
        // the absence of user_id is checked.
        QVERIFY(!host.harness.server().last("getuserinfo")->envelope.contains("info"));
        QVERIFY(!infoOf(*host.harness.server().last("userfans")).contains("user_id"));
        QVERIFY(page->isOwnPage());
        QCOMPARE(page->header()->personBtn()->text(), QString("编辑"));
        TestHarness::grab(&host.window, "person-own-page");
    }

    void zodiacSigns_data()
    {
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<QString>("sign");
        QTest::newRow("19 Jan") << "1990-01-19" << "摩羯座";
        QTest::newRow("20 Jan") << "1990-01-20" << "水瓶座";
        QTest::newRow("22 Dec") << "1990-12-22" << "摩羯座";
        // 1990 is not a leap year, yet 29 February gets a sign: the day is checked against 29
        // there, and 30 is the first one refused.
        QTest::newRow("29 Feb") << "1990-02-29" << "双鱼座";
        // The error texts differ only in their exclamation marks, two for February, three for a
        // 30-day month and one for the month, so these rows also tell which check answered.
        QTest::newRow("30 Feb") << "1990-02-30" << "错误日期格式!!";
        QTest::newRow("31 Apr") << "1990-04-31" << "错误日期格式!!!";
        QTest::newRow("month 13") << "1990-13-01" << "错误日期格式!";
        QTest::newRow("no date") << "1990" << "";
    }
    void zodiacSigns()
    {
        QFETCH(QString, birthday);
        QFETCH(QString, sign);
        QCOMPARE(Constellation::forBirthday(birthday), sign);
    }

    void segmentCounts()
    {
        QCOMPARE(SegmentControllerView::countText("99999"), QString("99999"));
        QCOMPARE(SegmentControllerView::countText("100000"), QString("10.0万"));
        // From 100000 on, the count is given in units of 10000 with one decimal: 123456 / 10000 =
        // 12.3456, shown as 12.3.
        QCOMPARE(SegmentControllerView::countText("123456"), QString("12.3万"));
    }
};

LUMEKO_TEST(PersonPageTest)
#include "PersonPageTest.moc"
