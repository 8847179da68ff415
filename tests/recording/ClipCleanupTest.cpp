/*
 * Checks what becomes of recorded clips when recording ends. One test plants files inside and
 * outside the sandbox, saves drafts, runs the cleanup directly and compares the folders
 * afterwards. The others drive a whole recording screen through RecordingStage, end it by its
 * close button or a posted notification, and look at what is still presented and what is left on
 * disk.
 */
#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "recording/ClipCleanup.h"
#include "recording/DraftStore.h"
#include "recording/RecordingPaths.h"
#include "tests/recording/RecordingStage.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {
void touchFile(const QString& path)
{
    // Opening a file for writing does not create its folders, so nested paths such as
    // "old/deep.mp4" need this first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("clip");
}

void saveDraftsNaming(const QStringList& names)
{
    QList<DraftModel> drafts;
    for (const QString& name : names) {
        DraftModel draft;
        draft.fileName = name;
        drafts << draft;
    }
    DraftStore::write(drafts);
}
}

// When the road closes, clips that drafts name are kept in the drafts' folder, every other
// clip goes, and nothing outside the sandbox is touched.
class ClipCleanupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void draftClipsAreKeptAndTheRestGoes()
    {
        TestHarness harness;
        QTemporaryDir outside;
        const QString videos = RecordingPaths::videoFolder();
        const QString tmp = Sandbox::tmp();
        for (const QString& path :
             {videos + "/kept.mp4", videos + "/gone.mp4", videos + "/old/deep.mp4", tmp + "/trim.A.mp4", tmp + "/x.mp4",
              tmp + "/y.MOV", tmp + "/z.mov", tmp + "/notes.txt", outside.path() + "/evil.mp4"})
            touchFile(path);
        // The first two names match clips planted in the video folder and the temporary folder.
        // The outside path, ".." and the empty name must add nothing to the drafts' folder.
        saveDraftsNaming({"kept.mp4", "trim.A.mp4", outside.path() + "/evil.mp4", "..", ""});
        // This folder is shared with other programs, so the name borrows the unique folder name of
        // `outside`. No QTemporaryDir owns the file, hence the removal by hand at the end.
        const QString systemMovie =
            QDir::tempPath() + "/lumeko-cleanup-" + QFileInfo(outside.path()).fileName() + ".mp4";
        touchFile(systemMovie);

        ClipCleanup::run();

        const QString drafts = AppFilePaths::draftVideos();
        QCOMPARE(QDir(drafts).entryList(QDir::Files, QDir::Name), (QStringList{"kept.mp4", "trim.A.mp4"}));
        // AllEntries lists folders too, so "old" must go along with the clip inside it.
        QVERIFY(QDir(videos).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        // Movies go whether the suffix is "mp4", "mov" or "MOV"; the text file stays.
        QCOMPARE(QDir(tmp).entryList(QDir::Files), QStringList{"notes.txt"});
        QVERIFY(QFile::exists(outside.path() + "/evil.mp4"));
        QVERIFY(QFile::exists(systemMovie));
        QFile::remove(systemMovie);
    }

    void closingTheScreenTidiesAndForgetsTheQuestion()
    {
        RecordingStage stage;
        stage.open();
        stage.chooseMode(2);
        stage.recordTapped(20);
        touchFile(AppFilePaths::answeringQuestion());
        QVERIFY(stage.driver.tap("closeButton"));
        stage.window.finishTransition();
        stage.settle();
        QVERIFY(!stage.window.presentedViewController());
        QVERIFY(QDir(RecordingPaths::videoFolder()).isEmpty());
        QVERIFY(!QFile::exists(AppFilePaths::answeringQuestion()));
    }

    void theRoadsEndClosesTheScreenButNotWhileRecording()
    {
        RecordingStage stage;
        stage.open();
        stage.chooseMode(2);
        QVERIFY(stage.driver.tap(stage.recordButton()));
        stage.ticks(10);
        // Posted between the two taps on the record button, so the screen has to stay up.
        NotificationCenter::shared().post("Makepresent");
        QVERIFY(stage.window.presentedViewController());
        QVERIFY(stage.driver.tap(stage.recordButton()));
        stage.settle();
        NotificationCenter::shared().post("MakepresentfromAD");
        stage.window.finishTransition();
        stage.settle();
        QVERIFY(!stage.window.presentedViewController());
    }

    void anAnswerUploadFailureClosesWithoutTidying()
    {
        RecordingStage stage;
        stage.open();
        stage.chooseMode(2);
        stage.recordTapped(20);
        NotificationCenter::shared().post("MakeVideoPop");
        stage.window.finishTransition();
        stage.settle();
        QVERIFY(!stage.window.presentedViewController());
        // The recorded clip is still there, which shows that this way out skips the cleanup.
        QCOMPARE(QDir(RecordingPaths::videoFolder()).entryList(QDir::Files).size(), 1);
    }
};

LUMEKO_TEST(ClipCleanupTest)
#include "ClipCleanupTest.moc"
