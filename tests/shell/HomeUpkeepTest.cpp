#include "core/notices/NoticeKinds.h"
#include "core/notices/NoticeReadState.h"
#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/MessagingClient.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <sys/stat.h>

namespace {
void writeFile(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

mode_t modeOf(const QString& path)
{
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 0777;
}

QVariantList notices(int count)
{
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list.append(QVariantMap{{"msg_id", QString::number(9000 + i)}, {"systemContent", "维护"}});
    return list;
}
}

// What the launch does to the app's home before anything of the run is written: it clears up
// after a run that ended mid-write, and keeps everything the owner's alone.
class HomeUpkeepTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void leftoversOfInterruptedWritesGoAndNothingElse()
    {
        ShellFixture f;
        ShellFixture::markGuideSeen();
        const QString unread = MessagingClient::shared().unreadStorePath();
        const QStringList leftovers{unread + ".Ab3dE9", AppFilePaths::sessionModel() + ".q1W2e3",
                                    Sandbox::preferences() + "/defaults.ini.ZZ9x0a",
                                    Sandbox::preferences() + "/vendor-identifier.a1B2c3"};
        const QStringList kept{Sandbox::documents() + "/notes.txt.abcdef", Sandbox::documents() + "/clip.mp4",
                               Sandbox::caches() + "/pushNewInfo.plist.toolong7", unread + ".lock"};
        for (const QString& path : leftovers + kept)
            writeFile(path);
        f.launch();
        for (const QString& path : leftovers)
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
        for (const QString& path : kept)
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    }

    void everyFileOfTheHomeIsTheOwnersAlone()
    {
        ShellFixture f;
        ShellFixture::markGuideSeen();
        // As an older run left them: readable by everybody.
        const QString defaults = Sandbox::preferences() + "/defaults.ini";
        const QString clip = AppFilePaths::draftVideos() + "/a.mp4";
        writeFile(clip);
        for (const QString& path : {defaults, clip})
            QFile::setPermissions(path, QFileDevice::Permissions(0x6644));
        ::chmod(QFile::encodeName(AppFilePaths::draftVideos()).constData(), 0755);
        ::chmod(QFile::encodeName(Sandbox::root()).constData(), 0755);

        f.launch();
        f.harness.signIn();
        UserDefaults::shared().setObject("phoneNUmber", "13800138000");
        UserDefaults::shared().synchronize();
        Session::shared().saveSessionModel();

        QVERIFY(QFileInfo::exists(AppFilePaths::sessionModel()));
        QCOMPARE(modeOf(Sandbox::root()), mode_t(0700));
        QDirIterator it(Sandbox::root(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        int files = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo entry = it.fileInfo();
            if (entry.isSymLink())
                continue;
            files += entry.isFile() ? 1 : 0;
            QVERIFY2(modeOf(path) == (entry.isDir() ? 0700 : 0600), qPrintable(path));
        }
        QVERIFY(files >= 3);
    }

    void unreadCountsAreNoMoreThanTheStoredNotices()
    {
        ShellFixture f;
        ShellFixture::markGuideSeen();
        // As after a run that ended between counting notices and storing them.
        QVERIFY(Archive::write(AppFilePaths::noticeStore(),
                               QVariantMap{{NoticeKinds::system, notices(3)}, {NoticeKinds::comment, notices(5)}}));
        QVERIFY(
            Archive::write(MessagingClient::shared().unreadStorePath(),
                           QVariantMap{{NoticeKinds::system, 20}, {NoticeKinds::comment, 2}, {NoticeKinds::atMe, 17}}));
        f.launch();
        // system, attention, comment, at-me, likes, invitations.
        QCOMPARE(NoticeReadState::unreadCountsByKind(), (QStringList{"3", "0", "2", "0", "0", "0"}));
        QCOMPARE(NoticeReadState::unreadTotal(), QStringLiteral("5"));
    }
};

LUMEKO_TEST(HomeUpkeepTest)
#include "HomeUpkeepTest.moc"
