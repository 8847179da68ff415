#include "core/session/Session.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Window.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUuid>
#include <sys/stat.h>

namespace {
enum class Poison { Fifo, LinkToZero, Huge, Garbage };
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
        return Session::sessionModelPath();
    return Session::displayProfilePath();
}

void poison(const QString& path, Poison how)
{
    QFile::remove(path);
    switch (how) {
    case Poison::Fifo:
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        break;
    case Poison::LinkToZero:
        QVERIFY(QFile::link("/dev/zero", path));
        break;
    case Poison::Huge: {
        // Sparse: 300 MB that cost the disk nothing, and would cost a reader its memory.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(300LL * 1024 * 1024));
        break;
    }
    case Poison::Garbage: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x01\x02 not what this file holds \xff\xfe");
        break;
    }
    }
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
        QTest::newRow("config linked to /dev/zero") << "config" << Poison::LinkToZero << config;
        QTest::newRow("huge vendor id") << "vendor" << Poison::Huge << vendor;
        QTest::newRow("FIFO vendor id") << "vendor" << Poison::Fifo << vendor;
        QTest::newRow("vendor id of garbage") << "vendor" << Poison::Garbage << vendor;
        QTest::newRow("FIFO defaults") << "defaults" << Poison::Fifo << defaults;
        QTest::newRow("defaults linked to /dev/zero") << "defaults" << Poison::LinkToZero << defaults;
        QTest::newRow("FIFO session") << "session" << Poison::Fifo << session;
        QTest::newRow("session linked to /dev/zero") << "session" << Poison::LinkToZero << session;
        QTest::newRow("huge session") << "session" << Poison::Huge << session;
        QTest::newRow("session of garbage") << "session" << Poison::Garbage << session;
        QTest::newRow("profile linked to /dev/zero") << "profile" << Poison::LinkToZero << profile;
        QTest::newRow("profile of garbage") << "profile" << Poison::Garbage << profile;
    }
    void aPoisonedFileIsToldOnceAndTheAppStarts()
    {
        QFETCH(QString, kind);
        QFETCH(Poison, how);
        QFETCH(QString, told);
        ShellFixture f;
        if (kind != "defaults")
            ShellFixture::markGuideSeen();
        const QString path = storedFile(kind);
        poison(path, how);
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
