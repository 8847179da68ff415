#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "core/shell/MainTabBarController.h"
#include "core/shell/SplashPicture.h"
#include "core/shell/SplashView.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Window.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
enum class Poison { Fifo, FedFifo, LinkToHuge, Huge, Garbage };
}
Q_DECLARE_METATYPE(Poison)

namespace {
QString storedFile(const QString& kind)
{
    if (kind == "config")
        return Sandbox::root() + "/lumeko.conf";
    if (kind == "vendor")
        return Sandbox::preferences() + "/vendor-identifier";
    if (kind == "defaults")
        return Sandbox::preferences() + "/defaults.ini";
    if (kind == "session")
        return AppFilePaths::sessionModel();
    if (kind == "account")
        return Sandbox::root() + "/Library/Messaging/account";
    if (kind == "splash")
        return SplashPicture::path();
    if (kind == "events")
        return Analytics::logPath();
    if (kind == "images")
        return ImageLoader::shared().diskFolder();
    return AppFilePaths::displayProfile();
}

// Sparse: 300 MB that cost the disk nothing, and would cost a reader its memory.
void makeHuge(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(300LL * 1024 * 1024));
}

// A FIFO the test itself keeps open at both ends and writes into without end, until it is done.
class FifoFeeder {
public:
    ~FifoFeeder()
    {
        stop_ = true;
        if (feeder_.joinable())
            feeder_.join();
        if (fd_ >= 0)
            ::close(fd_);
    }
    void start(const QString& path)
    {
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(fd_ >= 0);
        feeder_ = std::thread([this]() {
            const QByteArray chunk(4096, 'x');
            while (!stop_)
                if (::write(fd_, chunk.constData(), size_t(chunk.size())) < 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }

private:
    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::thread feeder_;
};

// `outside` is the test's own folder beside the home: links lead only there.
void poison(const QString& path, Poison how, const QString& outside = {}, FifoFeeder* feeder = nullptr)
{
    QFile::remove(path);
    QDir().mkpath(QFileInfo(path).path());
    switch (how) {
    case Poison::Fifo:
    case Poison::FedFifo:
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        if (how == Poison::FedFifo && feeder)
            feeder->start(path);
        break;
    case Poison::LinkToHuge: {
        const QString huge = outside + "/huge";
        if (!QFileInfo::exists(huge))
            makeHuge(huge);
        QVERIFY(QFile::link(huge, path));
        break;
    }
    case Poison::Huge:
        makeHuge(path);
        break;
    case Poison::Garbage: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x01\x02 not what this file holds \xff\xfe");
        break;
    }
    }
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// What a new process would do: nothing of the home is in memory yet.
void forgetLoadedDefaults()
{
    UserDefaults::reset();
}

QStringList alertMessages()
{
    QStringList messages;
    for (const AlertSpec& alert : AlertCenter::shared().visible())
        messages.append(alert.message);
    return messages;
}
}

// A stored file that is no regular file, too large for its kind or damaged does not stop or
// stall the launch: the app goes on as without it, tells the user once, in Chinese, and keeps
// the bad file aside.
class StoredFilesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aPoisonedFileIsToldOnceAndTheAppStarts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Poison>("how");
        QTest::addColumn<QString>("told");
        const QString config = QStringLiteral("配置文件无法读取，已使用默认配置。");
        const QString vendor = QStringLiteral("设备标识已损坏，已重新生成。");
        const QString defaults = QStringLiteral("应用设置已损坏，已恢复默认设置。");
        const QString session = QStringLiteral("登录信息已损坏，请重新登录。");
        const QString profile = QStringLiteral("个人资料缓存已损坏，将重新获取。");
        QTest::newRow("FIFO config") << "config" << Poison::Fifo << config;
        QTest::newRow("config linked to a huge file") << "config" << Poison::LinkToHuge << config;
        QTest::newRow("huge vendor id") << "vendor" << Poison::Huge << vendor;
        QTest::newRow("FIFO vendor id") << "vendor" << Poison::Fifo << vendor;
        QTest::newRow("vendor id of garbage") << "vendor" << Poison::Garbage << vendor;
        QTest::newRow("FIFO defaults") << "defaults" << Poison::Fifo << defaults;
        QTest::newRow("defaults linked to a huge file") << "defaults" << Poison::LinkToHuge << defaults;
        QTest::newRow("defaults of garbage") << "defaults" << Poison::Garbage << defaults;
        QTest::newRow("FIFO session") << "session" << Poison::Fifo << session;
        QTest::newRow("session linked to a huge file") << "session" << Poison::LinkToHuge << session;
        QTest::newRow("huge session") << "session" << Poison::Huge << session;
        QTest::newRow("session of garbage") << "session" << Poison::Garbage << session;
        QTest::newRow("profile linked to a huge file") << "profile" << Poison::LinkToHuge << profile;
        QTest::newRow("profile of garbage") << "profile" << Poison::Garbage << profile;
    }
    void aPoisonedFileIsToldOnceAndTheAppStarts()
    {
        QFETCH(QString, kind);
        QFETCH(Poison, how);
        QFETCH(QString, told);
        QTemporaryDir outside;
        ShellFixture f;
        if (kind != "defaults")
            ShellFixture::markGuideSeen();
        const QString path = storedFile(kind);
        poison(path, how, outside.path());
        forgetLoadedDefaults();

        f.launch();
        QVERIFY(f.window()->rootViewController());
        QCOMPARE(alertMessages(), QStringList{told});
        QVERIFY(!Session::isSignedIn());
        QVERIFY(!QUuid::fromString(Sandbox::vendorIdentifier()).isNull());
        // Kept beside, for whoever wants to look; the place is free for a sound file.
        QVERIFY(QFileInfo(path + ".damaged").isSymLink() || QFileInfo::exists(path + ".damaged"));
        TestHarness::grab(f.window(), "shell-damaged-" + kind);

        AlertCenter::shared().dismissAll();
        f.harness.signIn();
        f.relaunch();
        QCOMPARE(alertMessages(), QStringList());
        QVERIFY(Session::isSignedIn());
    }

    // Files the app reads at launch that could stall it or fill its memory: refused (said once
    // in the log), and the app starts, shows its tabs and ends as without them.
    void aFileThatWouldStallTheLaunchIsPassedBy_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Poison>("how");
        for (const char* kind : {"account", "splash", "events"}) {
            QTest::addRow("%s: FIFO with no writer", kind) << kind << Poison::Fifo;
            QTest::addRow("%s: FIFO fed without end", kind) << kind << Poison::FedFifo;
            QTest::addRow("%s: sparse file over the limit", kind) << kind << Poison::Huge;
        }
    }
    void aFileThatWouldStallTheLaunchIsPassedBy()
    {
        QFETCH(QString, kind);
        QFETCH(Poison, how);
        FifoFeeder feeder;
        ShellFixture f;
        ShellFixture::markGuideSeen();
        f.harness.signIn();
        const QString path = storedFile(kind);
        poison(path, how, {}, &feeder);

        f.launch();
        QVERIFY(f.tabs());
        QVERIFY(!f.tabs()->findChild<SplashView*>());
        QVERIFY(f.waitForReplies("getimagereplace"));
        QVERIFY(Session::isSignedIn());
        QCOMPARE(alertMessages(), QStringList());
        // The app ends, its last log lines kept for a later write or passed by.
        f.app.reset();
        Analytics::shared().flush();
        QVERIFY(Analytics::entries().isEmpty() || kind != "events");
    }

    // A link planted in the app's home, where a file of the app goes, leads nowhere: the app
    // writes its own file in the home (or writes nothing), and what the link led to stays as it was.
    void aLinkInTheHomeNeverCarriesAWriteOut_data()
    {
        QTest::addColumn<QString>("kind");
        // Whether the app writes this file at each launch, so that the link must be gone after.
        QTest::addColumn<bool>("replaced");
        QTest::newRow("settings") << "defaults" << true;
        QTest::newRow("device identifier") << "vendor" << true;
        QTest::newRow("session") << "session" << true;
        QTest::newRow("messaging account") << "account" << true;
        QTest::newRow("splash picture") << "splash" << true;
        QTest::newRow("events log") << "events" << false;
        QTest::newRow("image cache folder") << "images" << false;
    }
    void aLinkInTheHomeNeverCarriesAWriteOut()
    {
        QFETCH(QString, kind);
        QFETCH(bool, replaced);
        QTemporaryDir outside;
        const QString victim = outside.filePath("victim");
        const QByteArray before("not the app's: left as it is\n");
        {
            QFile file(victim);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        ShellFixture f;
        ShellFixture::markGuideSeen();
        f.harness.signIn();
        const QString place = storedFile(kind);
        const bool folder = kind == "images";
        QDir(place).removeRecursively();
        QFile::remove(place);
        QDir().mkpath(QFileInfo(place).path());
        QVERIFY(QFile::link(folder ? outside.path() : victim, place));

        f.launch();
        QVERIFY(f.window()->rootViewController());
        QVERIFY(f.waitForReplies("getimagereplace"));
        Session::shared().saveSessionModel();
        if (replaced)
            QVERIFY(f.harness.waitFor([&]() {
                f.harness.settle();
                return !QFileInfo(place).isSymLink() && QFileInfo(place).isFile();
            }));
        f.relaunch();
        f.app.reset();
        Analytics::shared().flush();

        QCOMPARE(contentsOf(victim), before);
        QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"victim"});
        if (replaced)
            QCOMPARE(QFileInfo(place).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    }

    // The home itself may be reached through a link: everything is written there as usual.
    void aLinkedHomeIsTheHome()
    {
        QTemporaryDir above;
        const QString real = above.filePath("real-home");
        QVERIFY(QDir().mkpath(real));
        QVERIFY(QFile::link(real, above.filePath("linked-home")));
        ShellFixture f;
        Sandbox::setRoot(above.filePath("linked-home"));
        ShellFixture::markGuideSeen();
        f.harness.signIn();
        f.launch();
        QVERIFY(f.window()->rootViewController());
        QVERIFY(QFileInfo(real + "/Library/Preferences/vendor-identifier").isFile());
        const QFileInfo session(AppFilePaths::sessionModel());
        QVERIFY(session.isFile());
        QVERIFY(session.canonicalFilePath().startsWith(QFileInfo(real).canonicalFilePath() + "/"));
    }

    // Random bytes where the settings were (a disk fault, another program's file): said once,
    // the settings start afresh, and the user stays signed in. A lock that a writer killed
    // mid-write left beside the file goes.
    void aGarbledSettingsFileIsToldOnceAndTheSessionKept()
    {
        ShellFixture f;
        ShellFixture::markGuideSeen();
        f.harness.signIn();
        f.launch();
        QVERIFY(Session::isSignedIn());
        f.app.reset();
        f.harness.settle();
        UserDefaults::reset();

        const QString path = storedFile("defaults");
        QFile garbled(path);
        QVERIFY(garbled.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QRandomGenerator bytes(57);
        for (int i = 0; i < 4096; ++i)
            garbled.putChar(char(bytes.bounded(256)));
        garbled.close();
        // A lock of a process that is gone: no process has an id this high.
        QFile stale(path + ".lock");
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("4194304\nlumeko\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        stale.close();

        f.relaunch();
        QCOMPARE(alertMessages(), QStringList{QStringLiteral("应用设置已损坏，已恢复默认设置。")});
        QVERIFY(Session::isSignedIn());
        QVERIFY(QFileInfo::exists(path + ".damaged"));
        QVERIFY(!QFileInfo::exists(path + ".lock"));

        AlertCenter::shared().dismissAll();
        f.relaunch();
        QCOMPARE(alertMessages(), QStringList());
        QVERIFY(Session::isSignedIn());
    }

    void severalDamagedFilesMakeOneAlert()
    {
        ShellFixture f;
        ShellFixture::markGuideSeen();
        poison(storedFile("config"), Poison::Fifo);
        poison(storedFile("vendor"), Poison::Huge);
        poison(storedFile("session"), Poison::Garbage);
        forgetLoadedDefaults();
        f.launch();
        const QList<AlertSpec> alerts = AlertCenter::shared().visible();
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.first().buttons, QStringList{"确定"});
        for (const char* sentence : {"配置文件无法读取", "设备标识已损坏", "登录信息已损坏"})
            QVERIFY(alerts.first().message.contains(QString::fromUtf8(sentence)));
    }
};

LUMEKO_TEST(StoredFilesTest)
#include "StoredFilesTest.moc"
