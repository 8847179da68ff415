/*
 * Exercises the drafts archive through the static functions of DraftStore, with TestHarness set up
 * first in the tests that touch the disk and the clock read from Clock. Drafts are appended or
 * written, then expired, removed or replaced, and the archive is read again to see that the change
 * reached the disk. The archive keeps drafts oldest first, while row numbers count from the
 * newest, so row 0 is the last stored draft. The final test needs no archive, as it only turns
 * addresses into clip names.
 */
#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/Clock.h"
#include "recording/DraftStore.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {
// Builds an ordinary draft, not an answer, so its record date comes from savedAt alone. The star
// flag goes into isVIP, which shortens the allowed age from 48 to 47 hours.
DraftModel draftNamed(const QString& name, const QDateTime& savedAt, bool star = false)
{
    DraftModel draft;
    draft.fileURL = "file:///home/videos/" + name;
    draft.fileName = name;
    draft.isVIP = QVariant(star);
    draft.setRecordDateTime(DraftModel::recordDateFor(false, {}, savedAt));
    return draft;
}

QStringList storedNames(const QList<DraftModel>& drafts)
{
    QStringList names;
    for (const DraftModel& draft : drafts)
        names << draft.fileName.text();
    return names;
}

// A time as the server writes it, in UTC+8.
QString serverText(const QDateTime& time)
{
    return time.toTimeZone(SharedHelpers::serverZone()).toString("yyyy-MM-dd HH:mm:ss");
}
}

// The drafts archive: kept while young enough, listed newest first, and read safely from
// whatever is on disk.
class DraftStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void draftsExpireByTheirAge_data()
    {
        QTest::addColumn<qint64>("ageSeconds");
        QTest::addColumn<bool>("star");
        QTest::addColumn<bool>("kept");
        // The limits are inclusive. 48 * 3600 = 172800 seconds is still kept and 172801 is not;
        // with the star flag, 47 * 3600 = 169200 is kept and 169201 is not.
        QTest::newRow("48.0 h") << qint64(48 * 3600) << false << true;
        QTest::newRow("48 h 1 s") << qint64(48 * 3600 + 1) << false << false;
        QTest::newRow("star's answer, 47.0 h") << qint64(47 * 3600) << true << true;
        QTest::newRow("star's answer, 47 h 1 s") << qint64(47 * 3600 + 1) << true << false;
    }
    void draftsExpireByTheirAge()
    {
        QFETCH(qint64, ageSeconds);
        QFETCH(bool, star);
        QFETCH(bool, kept);
        TestHarness harness;
        const QDateTime now = Clock::current().now();
        QDir().mkpath(AppFilePaths::draftVideos());
        // An empty file is enough here, since the test looks only at whether it exists. Its name
        // must equal the draft's fileName, because that is how an expired draft leads to its copy.
        QFile copy(AppFilePaths::draftVideos() + "/old.mp4");
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.close();
        QVERIFY(DraftStore::append(draftNamed("old.mp4", now.addSecs(-ageSeconds), star))
                == DraftStore::AppendResult::Saved);
        QVERIFY(DraftStore::append(draftNamed("new.mp4", now)) == DraftStore::AppendResult::Saved);
        const QList<DraftModel> left = DraftStore::expire(now);
        QCOMPARE(storedNames(left).contains("old.mp4"), kept);
        // The list that expire returns must match what a new read gives, so the dropped draft is
        // gone from the disk too and not just from the result.
        QCOMPARE(storedNames(DraftStore::read()), storedNames(left));
        QCOMPARE(QFile::exists(copy.fileName()), kept);
        // The count is text, not a number: "2" when the old draft stays and "1" when only new.mp4
        // is left.
        QCOMPARE(DraftStore::count(), QString::number(kept ? 2 : 1));
    }

    void answersAgeFromTheirQuestion()
    {
        TestHarness harness;
        const QDateTime now = Clock::current().now();
        DraftModel answer = draftNamed("answer.mp4", now);
        answer.fromQuestion = QVariant(true);
        // The question is 49 hours old although the draft is saved now. The ".0" ending must not
        // stop the time from being read, or the draft would age from its saving and survive the
        // expiry below.
        answer.question_time = serverText(now.addSecs(-49 * 3600)) + ".0";
        answer.setRecordDateTime(DraftModel::recordDateFor(true, answer.question_time, now));
        DraftModel unreadable = draftNamed("unreadable.mp4", now);
        unreadable.fromQuestion = QVariant(true);
        // "soon" is no time, so recordDateFor falls back to the saving time. That keeps this draft
        // while the other answer, 49 hours past its question, is dropped.
        unreadable.setRecordDateTime(DraftModel::recordDateFor(true, "soon", now));
        QVERIFY(DraftStore::write({answer, unreadable}));
        QCOMPARE(storedNames(DraftStore::expire(now)), QStringList{"unreadable.mp4"});
        // The one whose question time does not read ages from its saving.
        QVERIFY(!DraftStore::read().constFirst().isExpired(now.addSecs(48 * 3600)));
        // The same limit as for ordinary drafts holds from the fallback date: at 172800 seconds it
        // is not expired, one second later it is.
        QVERIFY(DraftStore::read().constFirst().isExpired(now.addSecs(48 * 3600 + 1)));
    }

    void theListRunsNewestFirstAndNamesAClipOnce()
    {
        TestHarness harness;
        const QDateTime now = Clock::current().now();
        // All three drafts carry the same saving time, so the order checked below can come only
        // from the order of appending, not from comparing dates.
        for (const char* name : {"first.mp4", "second.mp4", "third.mp4"})
            QVERIFY(DraftStore::append(draftNamed(name, now)) == DraftStore::AppendResult::Saved);
        // A second draft of the same clip is refused and does not move the first one up:
        // second.mp4 stays in the middle.
        QVERIFY(DraftStore::append(draftNamed("second.mp4", now)) == DraftStore::AppendResult::AlreadyThere);
        QCOMPARE(storedNames(DraftStore::newestFirst()), (QStringList{"third.mp4", "second.mp4", "first.mp4"}));
        // Row 0 is the newest draft, so third.mp4 goes, which is the last element of the stored
        // list.
        QVERIFY(DraftStore::removeAtRow(0));
        QCOMPARE(storedNames(DraftStore::read()), (QStringList{"first.mp4", "second.mp4"}));
        DraftModel failed = DraftStore::read().constLast();
        failed.failedUpload = QVariant(true);
        // Row 0 is now second.mp4, the draft the copy was taken from. A row counted from the
        // oldest end would overwrite first.mp4 instead.
        QVERIFY(DraftStore::replaceAtRow(0, failed));
        QVERIFY(DraftStore::read().constLast().failedUpload.boolValue());
        QVERIFY(DraftStore::dropPublished("first.mp4"));
        QCOMPARE(storedNames(DraftStore::read()), QStringList{"second.mp4"});
        // A row past the end is answered with false. One draft is left here, so 0 is the sole
        // valid row.
        QVERIFY(!DraftStore::removeAtRow(5));
    }

    void absentFieldsReadEmptyAndABrokenFileReadsAsNoDrafts()
    {
        TestHarness harness;
        // Goes around DraftStore to store a map with two fields, so that reading has to cope with
        // the absence of all the others, the record date included.
        QVERIFY(Archive::write(AppFilePaths::draftsArchive(),
                               QVariantList{QVariantMap{{"fileName", "bare.mp4"}, {"question_id", "q1"}}}));
        const QList<DraftModel> drafts = DraftStore::read();
        QCOMPARE(drafts.size(), 1);
        QCOMPARE(drafts.first().videoDescribe.text(), QString());
        QVERIFY(!drafts.first().isVIP.boolValue());
        QVERIFY(!drafts.first().fromQuestion.boolValue());
        QVERIFY(drafts.first().inviteUserIds().isEmpty());
        // Without a record date there is no age to measure, and the draft counts as not expired
        // rather than as infinitely old.
        QVERIFY(!drafts.first().isExpired(Clock::current().now()));
        QCOMPARE(DraftStore::findByQuestion("q1")->fileName.text(), QString("bare.mp4"));
        QVERIFY(!DraftStore::findByQuestion("q2"));

        // Covers a file that starts like a binary property list but breaks off, plain text, and a
        // file of zero bytes.
        for (const QByteArray& junk : {QByteArray("bplist00 broken"), QByteArray("not a plist"), QByteArray()}) {
            QFile file(AppFilePaths::draftsArchive());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(junk);
            file.close();
            QVERIFY(DraftStore::read().isEmpty());
            QCOMPARE(DraftStore::count(), QString("0"));
        }
        // The archive still holds the last junk, an empty file. Appending must start a new list
        // over it and not fail because the old one cannot be read.
        QVERIFY(DraftStore::append(draftNamed("fresh.mp4", Clock::current().now())) == DraftStore::AppendResult::Saved);
        QCOMPARE(storedNames(DraftStore::read()), QStringList{"fresh.mp4"});
        QVERIFY(Archive::read(AppFilePaths::draftsArchive()));
        // The pattern would also catch a backup or temporary file named after the archive, so
        // neither the broken reads nor the saves may leave one beside it.
        const QStringList sideFiles = QDir(QFileInfo(AppFilePaths::draftsArchive()).path()).entryList({"videoModel*"});
        QCOMPARE(sideFiles, QStringList{"videoModel.plist"});
    }

    void clipNamesAreTheLastPathComponent_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::newRow("file address") << "file:///a/videos/x.mp4"
                                      << "x.mp4";
        QTest::newRow("path") << "/a/tmp/trim.1.mov"
                              << "trim.1.mov";
        QTest::newRow("climbing") << "../../outside.mp4"
                                  << "outside.mp4";
        QTest::newRow("empty") << ""
                               << "";
        // The names "." and ".." stand for directories, so they give an empty clip name. Together
        // with the climbing case, this keeps a name joined to the drafts directory from leading
        // out of it.
        QTest::newRow("dot") << "."
                             << "";
        QTest::newRow("dot dot") << "/a/.."
                                 << "";
    }
    void clipNamesAreTheLastPathComponent()
    {
        QFETCH(QString, address);
        QFETCH(QString, name);
        QCOMPARE(DraftStore::clipName(address), name);
    }
};

LUMEKO_TEST(DraftStoreTest)
#include "DraftStoreTest.moc"
