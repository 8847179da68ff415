#include "tests/support/ChildServer.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/world/StateStore.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <QUuid>

namespace {
constexpr int batchSize = 40;

// The child: a dev server on the folder, writing batches of follows, each in one transaction,
// until it is killed. It reports "wrote N" after each batch, or "refused <why>".
int devserverWrites(const QStringList& arguments)
{
    DevServer server;
    if (!ChildServer::open(server, arguments))
        return 3;
    QTextStream out(stdout);
    for (int written = 0;; ++written) {
        const QString follower = "kill-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
        server.state().transaction([&]() {
            for (int i = 0; i < batchSize; ++i)
                server.state().run("INSERT INTO follows (follower, followed, since) VALUES (?, ?, ?)",
                                   {follower, QString::number(10000 + i), written});
        });
        out << "wrote " << written + 1 << Qt::endl;
    }
}
const int registered = TestRegistry::addChild("devserver-writes", devserverWrites);

qint64 followsWritten(const QString& folder, QString* refusal)
{
    DevServer server;
    *refusal = server.useDataFolder(folder);
    return refusal->isEmpty()
        ? server.state().value("SELECT COUNT(*) FROM follows WHERE follower LIKE 'kill-%'").toLongLong()
        : -1;
}
}

// Killed in the middle of its writes, again and again, the dev server starts every time on its
// own file, and holds every batch whole (all of a batch or none of it).
class DevServerKillTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aServerKilledMidWriteStartsEveryTime()
    {
        QTemporaryDir data;
        qint64 kept = 0;
        // The kill points are drawn at random; the seed is printed, and LUMEKO_KILL_SEED replays it.
        const quint32 seed = qEnvironmentVariableIsSet("LUMEKO_KILL_SEED")
            ? quint32(qEnvironmentVariable("LUMEKO_KILL_SEED").toUInt())
            : QRandomGenerator::global()->generate();
        qInfo("kill points drawn with seed %u (LUMEKO_KILL_SEED=%u replays them)", seed, seed);
        QRandomGenerator killPoints(seed);
        for (int round = 0; round < 22; ++round) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {"--child", "devserver-writes", data.path()});
            QVERIFY(child.waitForStarted());
            // Its first batch ends the wait, however long a loaded machine takes to start it; the
            // function's limit catches a child that hangs.
            QVERIFY(child.waitForReadyRead(-1));
            const QString first = QString::fromUtf8(child.readLine()).trimmed();
            QVERIFY2(first.startsWith("wrote"), qPrintable(QString("round %1: %2").arg(round).arg(first)));
            // Somewhere in the next few batches, most likely halfway through one.
            QThread::usleep(killPoints.bounded(20000));
            child.kill();
            QVERIFY(child.waitForFinished(-1));

            QString refusal;
            const qint64 now = followsWritten(data.path(), &refusal);
            QVERIFY2(refusal.isEmpty(), qPrintable(QString("round %1: %2").arg(round).arg(refusal)));
            QCOMPARE(now % batchSize, 0);
            QVERIFY(now >= kept + batchSize);
            kept = now;
        }
    }
};

LUMEKO_TEST(DevServerKillTest)
#include "DevServerKillTest.moc"
