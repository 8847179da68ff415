/*
 * Checks that analytics calls end up as JSON entries in a log under the sandbox root, in the order
 * they were made. The harness's clock moves between two of the calls, so the entries' times can be
 * compared exactly.
 */
#include "platform/foundation/Sandbox.h"
#include "platform/services/Analytics.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

class AnalyticsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reportsAreAppendedToTheLogInTheSandbox()
    {
        TestHarness h;
        Analytics& analytics = Analytics::shared();
        QVERIFY(Analytics::logPath().startsWith(Sandbox::root()));
        analytics.startWithChannel("App Store");
        analytics.beginLogPageView("Login");
        h.advance(1500);
        analytics.event("设置-清空缓存");
        analytics.profileSignIn("13800138000");
        analytics.profileSignIn("13800138000", "QQ");
        analytics.endLogPageView("Login");

        const QList<QJsonObject> entries = Analytics::entries();
        QCOMPARE(entries.size(), 6);
        QCOMPARE(entries[0]["kind"].toString(), QString("start"));
        QCOMPARE(entries[0]["channel"].toString(), QString("App Store"));
        QCOMPARE(entries[1]["kind"].toString(), QString("page_begin"));
        QCOMPARE(entries[1]["name"].toString(), QString("Login"));
        QCOMPARE(entries[2]["name"].toString(), QString("设置-清空缓存"));
        // Times are in milliseconds and come from the clock the harness moves: the 1500 it
        // advanced is the whole difference.
        QCOMPARE(qint64(entries[2]["time"].toDouble()) - qint64(entries[1]["time"].toDouble()), 1500);
        QCOMPARE(entries[3]["kind"].toString(), QString("sign_in"));
        // toString() gives an empty string for an absent value too, so this holds whether the
        // provider is left out or written empty.
        QCOMPARE(entries[3]["provider"].toString(), QString());
        QCOMPARE(entries[4]["provider"].toString(), QString("QQ"));
        QCOMPARE(entries[5]["kind"].toString(), QString("page_end"));
    }
};

LUMEKO_TEST(AnalyticsTest)
#include "AnalyticsTest.moc"
