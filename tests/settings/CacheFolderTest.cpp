/*
 * Checks how CacheFolder measures and empties a folder, using real files, folders and links on
 * disk. Measuring goes through all levels and gives megabytes as a float; clearing removes
 * everything except the .plist files at the top level. Since clearing deletes for real, the later
 * tests establish which paths it must refuse. They work in temporary folders, with the home folder
 * pointed at one of them while clear() is called.
 */
#include "core/settings/CacheFolder.h"
#include "platform/foundation/Sandbox.h"
#include "tests/settings/SettingsFixture.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class CacheFolderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizeCountsEveryItemBelowTheFolder()
    {
        TestHarness h;
        const QString caches = Sandbox::caches();
        // An empty folder and a missing path both measure as zero; a missing path is no error.
        QCOMPARE(CacheFolder::folderSizeAtPath(caches), 0.0f);
        QCOMPARE(CacheFolder::folderSizeAtPath(h.home() + "/missing"), 0.0f);
        QCOMPARE(CacheFolder::fileSizeAtPath(h.home() + "/missing"), 0);

        SettingsFixture::writeFile(caches + "/images/a.jpg", 1024 * 1024);
        SettingsFixture::writeFile(caches + "/images/thumbs/b.jpg", 512 * 1024);
        SettingsFixture::writeFile(caches + "/QiNiuModel.plist", 300);
        // A link counts as itself, never as the big file it points at.
        SettingsFixture::writeFile(h.home() + "/outside/big.bin", 8 * 1024 * 1024);
        QVERIFY(QFile::link(h.home() + "/outside/big.bin", caches + "/link.bin"));

        // Folders count with their own size too. That size depends on the file system, so it is
        // read here and not written as a number.
        const qint64 folders = QFileInfo(caches + "/images").size() + QFileInfo(caches + "/images/thumbs").size();
        // The files make 1048576 + 524288 + 300 = 1573164 bytes, about 1.5 MB. The link adds only
        // the length of the path it holds, in UTF-8 bytes.
        const qint64 expected =
            1024 * 1024 + 512 * 1024 + 300 + folders + (h.home() + "/outside/big.bin").toUtf8().size();
        QCOMPARE(CacheFolder::folderSizeAtPath(caches), float(double(expected) / 1048576.0));
        // Had the link been followed, its 8 MB target would push the result above 9.5.
        QVERIFY(CacheFolder::folderSizeAtPath(caches) < 1.6f);
    }

    void clearingKeepsTheTopLevelArchivesOnly()
    {
        TestHarness h;
        const QString caches = Sandbox::caches();
        for (const char* kept :
             {"QiNiuModel.plist", "personInfo.plist", "pushNewInfo.plist", "videoModel.plist", "other.plist"})
            SettingsFixture::writeFile(caches + "/" + kept, 10);
        SettingsFixture::writeFile(caches + "/top.bin", 10);
        SettingsFixture::writeFile(caches + "/.hidden", 10);
        SettingsFixture::writeFile(caches + "/images/a.jpg", 10);
        // Being a .plist saves a file only at the top level; this one goes with its folder.
        SettingsFixture::writeFile(caches + "/images/nested.plist", 10);
        SettingsFixture::writeFile(caches + "/images/deep/er/b.jpg", 10);
        SettingsFixture::writeFile(h.home() + "/outside/keep.txt", 10);
        QVERIFY(QFile::link(h.home() + "/outside", caches + "/linked-folder"));

        QVERIFY(CacheFolder::clear(caches));

        // Hidden and System are needed to list dot files and broken links, which would otherwise
        // be left behind unnoticed.
        QStringList left =
            QDir(caches).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        left.sort();
        QCOMPARE(left,
                 QStringList(
                     {"QiNiuModel.plist", "other.plist", "personInfo.plist", "pushNewInfo.plist", "videoModel.plist"}));
        // The link went; what it pointed at is untouched.
        QVERIFY(QFile::exists(h.home() + "/outside/keep.txt"));
    }

    void clearingRefusesFoldersThatAreNotSafe_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("empty") << QString();
        QTest::newRow("blank") << QString("  ");
        QTest::newRow("home") << QString("home");
        QTest::newRow("home with a trailing slash") << QString("home/");
        // Joined below to scratch.path() + "/.", the parent of home. Clearing it would take home
        // along, so a parent is refused like home itself.
        QTest::newRow("a folder holding home") << QString(".");
        QTest::newRow("a link to home") << QString("link-to-home");
        QTest::newRow("missing") << QString("nowhere");
    }
    void clearingRefusesFoldersThatAreNotSafe()
    {
        QFETCH(QString, folder);
        QTemporaryDir scratch;
        const QString home = scratch.path() + "/home";
        SettingsFixture::writeFile(home + "/keep.txt", 10);
        SettingsFixture::writeFile(scratch.path() + "/beside.txt", 10);
        QVERIFY(QFile::link(home, scratch.path() + "/link-to-home"));
        // From here to the end of the function the home folder is the scratch one, so the real one
        // is not at stake.
        const SettingsFixture::HomeOverride override(home);

        // The empty and blank rows go in as they are. Joined to the scratch path they would name a
        // different folder and test something else.
        const QString path = folder.trimmed().isEmpty() ? folder : scratch.path() + "/" + folder;
        QVERIFY(!CacheFolder::isSafeToClear(path));
        // clear() must refuse by itself, even if a caller has not asked isSafeToClear() first.
        QVERIFY(!CacheFolder::clear(path));
        QVERIFY(QFile::exists(home + "/keep.txt"));
        QVERIFY(QFile::exists(scratch.path() + "/beside.txt"));
    }

    void theRootIsNeverSafe()
    {
        QVERIFY(!CacheFolder::isSafeToClear("/"));
        QVERIFY(!CacheFolder::isSafeToClear("//"));
        QVERIFY(!CacheFolder::isSafeToClear(QDir::homePath()));
        QTemporaryDir own;
        // The counterpart: an ordinary folder is accepted, so the refusals above don't come from a
        // check that turns everything down.
        QVERIFY(CacheFolder::isSafeToClear(own.path()));
    }
};

LUMEKO_TEST(CacheFolderTest)
#include "CacheFolderTest.moc"
