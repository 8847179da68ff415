#include "platform/foundation/Configuration.h"
#include "platform/foundation/MessagingWire.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/transport/MessagingHub.h"
#include "tools/devserver/world/SampleData.h"

#include <QTcpSocket>
#include <QTest>

namespace {
// Presents `token` to the hub and reads until it has answered and, when it refused, closed.
// Returns the answer's "op".
QString presentToken(MessagingHub& hub, const QString& token, const QString& appKey)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), hub.port());
    if (!socket.waitForConnected(-1))
        return QStringLiteral("no connection");
    socket.write(MessagingWire::line({{"op", "connect"}, {"app_key", appKey}, {"token", token}}));
    QByteArray buffer;
    QString op;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(-1)) {
        buffer += socket.readAll();
        bool overflow = false;
        for (const QVariantMap& line : MessagingWire::takeLines(buffer, overflow))
            op = line.value("op").toString();
        if (op == QLatin1String("connected"))
            return op;
    }
    return op.isEmpty() ? QStringLiteral("closed") : op;
}
}

// What the messaging hub keeps of its connections: a stranger's refused token is forgotten.
class MessagingHubTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusedConnectsLeaveNothingKept()
    {
        TestHarness h;
        MessagingHub& hub = h.server().messaging();
        QVERIFY(hub.ensureStarted());
        const QString appKey = Configuration::value("messaging/app_key");
        const QString padding(16 * 1024, QChar('x'));
        for (int i = 0; i < 300; ++i) {
            // Every other one with an app key the hub does not answer.
            const bool badKey = i % 2;
            QCOMPARE(presentToken(hub, padding + QString::number(i), badKey ? QStringLiteral("nokey") : appKey),
                     badKey ? QStringLiteral("error") : QStringLiteral("rejected"));
        }
        QCOMPARE(hub.refusedConnects(), 300);
        QVERIFY(hub.connectTokens().isEmpty());

        // What belongs to a user is kept.
        const QString token = h.server().data().openSession(QStringLiteral("10001")).messaging;
        QCOMPARE(presentToken(hub, token, appKey), QStringLiteral("connected"));
        QCOMPARE(hub.connectTokens(), QStringList{token});
    }
};

LUMEKO_TEST(MessagingHubTest)
#include "MessagingHubTest.moc"
