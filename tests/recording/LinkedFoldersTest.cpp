/*
 * Replaces a folder of the app's home with a link to a temporary folder full of files, sends the
 * app down one of its deleting paths, and checks that the files behind the link are all still
 * there. The "road" string of each data row picks the path. A second test runs the account-change
 * wipe on a real drafts folder and expects it emptied, so the first cannot pass merely because
 * that wipe deletes nothing.
 */
#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "recording/ClipCleanup.h"
#include "recording/DraftStore.h"
#include "recording/RecordingPaths.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("clip");
}

// The folder of the home replaced by a link to `outside`.
void linkOut(const QString& folder, const QString& outside)
{
    // QFile::link does not overwrite an existing entry, so the folder has to go first, and the
    // parent must exist to hold the link.
    QDir(folder).removeRecursively();
    QDir().mkpath(QFileInfo(folder).path());
    QVERIFY(QFile::link(outside, folder));
}

// Lists one level only, sorted by name, so the result can be compared with a fixed list.
QStringList everythingIn(const QString& folder)
{
    QStringList names;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name))
        names.append(entry.fileName());
    return names;
}
}

// A folder of the home that is a link to elsewhere (planted, or left by a restore) never makes
// the app delete outside its home: not the drafts wipe of an account change, not draft expiry,
// not the recorder's clean-up.
class LinkedFoldersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nothingOutsideTheHomeIsDeleted_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("drafts wipe on an account change") << "wipe";
        QTest::newRow("draft expiry") << "expiry";
        QTest::newRow("recorder clean-up of its clips") << "clips";
        QTest::newRow("recorder clean-up of tmp") << "tmp";
    }
    void nothingOutsideTheHomeIsDeleted()
    {
        QFETCH(QString, road);
        TestHarness h;
        QTemporaryDir outside;
        const QStringList precious{"a.mp4", "b.mov", "kept.mp4", "old.mp4"};
        for (const QString& name : precious)
            touch(outside.path() + "/" + name);
        touch(outside.path() + "/deep/c.mp4");

        if (road == "wipe") {
            linkOut(AppFilePaths::draftVideos(), outside.path());
            // The stored value differs from the token that arrives below, which makes the takeover
            // a change of account.
            UserDefaults::shared().setObject("lumeko_token", "digest-of-another-account");
            Session::shared().takeOverSession(
                {{"base", QVariantMap{{"status", "0"}}}, {"data", QVariantMap{{"lumeko_token", "tok-new"}}}});
        } else if (road == "expiry") {
            linkOut(AppFilePaths::draftVideos(), outside.path());
            // The draft is ten days old and names a file that does exist behind the link, so an
            // expiry that followed the link would find something to delete.
            DraftModel draft;
            draft.fileName = QStringLiteral("old.mp4");
            draft.setRecordDateTime(QDateTime::currentDateTime().addDays(-10));
            QVERIFY(DraftStore::write({draft}));
            DraftStore::expire(QDateTime::currentDateTime());
        } else if (road == "clips") {
            linkOut(RecordingPaths::videoFolder(), outside.path());
            // Only kept.mp4 belongs to a draft; the other clips behind the link look like
            // leftovers to the clean-up.
            DraftModel draft;
            draft.fileName = QStringLiteral("kept.mp4");
            QVERIFY(DraftStore::write({draft}));
            ClipCleanup::run();
        } else {
            linkOut(Sandbox::tmp(), outside.path());
            ClipCleanup::run();
        }
        h.settle();

        QCOMPARE(everythingIn(outside.path()), (QStringList{"a.mp4", "b.mov", "deep", "kept.mp4", "old.mp4"}));
        // The list above stops at the name "deep", so the file inside it needs its own check.
        QVERIFY(QFileInfo::exists(outside.path() + "/deep/c.mp4"));
    }

    void insideTheHomeTheSameRoadsStillDelete()
    {
        TestHarness h;
        touch(AppFilePaths::draftVideos() + "/a.mp4");
        touch(AppFilePaths::draftVideos() + "/deep/b.mp4");
        UserDefaults::shared().setObject("lumeko_token", "digest-of-another-account");
        Session::shared().takeOverSession(
            {{"base", QVariantMap{{"status", "0"}}}, {"data", QVariantMap{{"lumeko_token", "tok-new"}}}});
        h.settle();
        QCOMPARE(everythingIn(AppFilePaths::draftVideos()), QStringList());
    }
};

LUMEKO_TEST(LinkedFoldersTest)
#include "LinkedFoldersTest.moc"
