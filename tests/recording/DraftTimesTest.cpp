/*
 * Checks that draft times come out right whatever zone the device is in. Each test sets a
 * DeviceZone, builds a PublishStage on top of it, and saves or publishes through the screen's own
 * controls. The saved draft is then read back as the text of the first row in the drafts box, or
 * the posted upload time is taken from the notification. The zone has to be set before the stage
 * is built, so that all times are made in it.
 */
#include "core/model/MyQuestionModel.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "recording/DraftStore.h"
#include "recording/DraftTableViewCell.h"
#include "recording/DraftsViewController.h"
#include "tests/recording/PublishStage.h"
#include "tests/support/DeviceZone.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>

namespace {
// The drafts box opened over the publish screen's road; the time text of its first row.
QString firstRowTime(PublishStage& publish)
{
    auto* box = new DraftsViewController;
    publish.stage.road->pushViewController(box, false);
    publish.stage.road->finishTransition();
    publish.stage.settle();
    // The cast gives null when there is no such row, and the empty text returned then fails the
    // caller's comparison instead of crashing.
    auto* row = qobject_cast<DraftTableViewCell*>(box->table()->cellForRow(IndexPath::forRow(0)));
    return row ? row->timeLabel()->text() : QString();
}

// Takes the first run of digits, so the two differently worded countdowns can be compared by their
// hours. Text without digits gives 0.
int firstNumber(const QString& text)
{
    static const QRegularExpression number("[0-9]+");
    return number.match(text).captured().toInt();
}
}

// Saving times are the device's, server times UTC+8, wherever the device is.
class DraftTimesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aDraftSavedNowReadsFreshInAnyZone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("UTC") << QByteArray("UTC");
        QTest::newRow("UTC+8") << QByteArray("Asia/Shanghai");
        QTest::newRow("UTC-5") << QByteArray("America/New_York");
    }
    void aDraftSavedNowReadsFreshInAnyZone()
    {
        QFETCH(QByteArray, zone);
        // Declared before the stage and so destroyed after it: the zone holds for the stage's
        // whole life.
        DeviceZone device(zone.constData());
        PublishStage publish;
        QVERIFY(publish.stage.driver.tap("saveDraftButton"));
        publish.stage.settle();
        QCOMPARE(DraftStore::read().size(), 1);
        // 5 * 60 * 1000 ms is five minutes. If the saving time were written in one zone and read
        // in another, the row would be off by whole hours, 8 for Asia/Shanghai against UTC.
        publish.stage.harness.advance(5 * 60 * 1000);
        QCOMPARE(firstRowTime(publish), QString("5分钟前"));
    }

    void anAnswerDraftHasTheHoursLeftTheQuestionListShows_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<double>("askedHoursAgo");
        QTest::newRow("UTC, 3 h") << QByteArray("UTC") << 3.0;
        // The half hour shows the rounding: 47 - 30.5 = 16.5, which must read as 17 hours left,
        // not 16.
        QTest::newRow("UTC, 30.5 h") << QByteArray("UTC") << 30.5;
        QTest::newRow("UTC+8, 3 h") << QByteArray("Asia/Shanghai") << 3.0;
        QTest::newRow("UTC-5, 12 h") << QByteArray("America/New_York") << 12.0;
    }
    void anAnswerDraftHasTheHoursLeftTheQuestionListShows()
    {
        QFETCH(QByteArray, zone);
        QFETCH(double, askedHoursAgo);
        DeviceZone device(zone.constData());
        PublishStage::Options options;
        options.question = PublishStage::questionAskedHoursAgo(askedHoursAgo);
        PublishStage publish(options);
        QVERIFY(publish.stage.driver.tap("saveDraftButton"));
        publish.stage.settle();
        const QString boxText = firstRowTime(publish);
        // What the answerer's question list shows for the same question (47 hours to answer).
        const QString listText =
            SharedHelpers::questionDeadlineText(options.question->question_time.text(), QString(), "0", 47);
        QVERIFY2(boxText.startsWith("离过期还有"), qPrintable(boxText));
        QVERIFY2(listText.startsWith("此问题还有"), qPrintable(listText));
        // The box and the question list get to their texts by different calls, so they are
        // compared with each other first and then with the expected number, 47 less the hours
        // since asking, rounded up.
        QCOMPARE(firstNumber(boxText), firstNumber(listText));
        QCOMPARE(firstNumber(boxText), int(std::ceil(47 - askedHoursAgo)));
    }

    void theAnswersUploadTimeIsTheServersClock()
    {
        // On a UTC device local time and server time are 8 hours apart, so sending the device's
        // own time would show up here.
        DeviceZone device("UTC");
        PublishStage::Options options;
        options.question = PublishStage::questionAskedHoursAgo(1);
        PublishStage publish(options);
        publish.listen({"questionUploadResult"});
        QVERIFY(publish.publishWith(""));
        QVERIFY(publish.stage.harness.waitFor([&]() { return !publish.posted.isEmpty(); }));
        const QString upLoadTime = publish.posted.last().object.toMap().value("upLoadTime").toString();
        QCOMPARE(upLoadTime,
                 Clock::current().now().toTimeZone(SharedHelpers::serverZone()).toString("yyyy-MM-dd HH:mm:ss"));
        // Read back as the server's time, it is now.
        QCOMPARE(SharedHelpers::readServerWallTime(upLoadTime, "yyyy-MM-dd HH:mm:ss").toMSecsSinceEpoch(),
                 Clock::current().nowMs() / 1000 * 1000);
    }
};

LUMEKO_TEST(DraftTimesTest)
#include "DraftTimesTest.moc"
