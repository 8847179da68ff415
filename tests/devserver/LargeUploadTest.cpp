#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/world/StateStore.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// What the object store holds of an upload: nothing of a body whose token stores nothing (it is
// refused as soon as the token is read), and of a valid one the whole object, kept as a file of
// the data folder rather than in memory or in the data file, and served back as it came.
namespace {
const QByteArray boundary = "lumeko-upload-boundary";

QByteArray textPart(const QByteArray& name, const QByteArray& value)
{
    return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
}

QByteArray fileHead()
{
    return "--" + boundary
        + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"big.png\"\r\nContent-Type: image/png\r\n\r\n";
}

// A picture of noise, so it does not compress: about 3 MiB of PNG.
QByteArray noisePicture(quint32 seed)
{
    QImage image(1024, 1024, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y)
        random.fillRange(reinterpret_cast<quint32*>(image.scanLine(y)), image.width());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}
}

class LargeUploadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The client sends the head of a 64 MiB form and its first parts, and holds the rest: the
    // answer comes before any more of the body is sent.
    void aBodyWithoutAValidTokenIsRefusedUnread_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("a made-up token") << textPart("token", "up-image-5b0e8d1c2a7f4e3b9d6c0a1f2e3d4c5b")
                + textPart("key", "big.png") + fileHead() + QByteArray(1000, 'x');
        QTest::newRow("no token before the file") << textPart("key", "big.png") + fileHead() + QByteArray(1000, 'x');
        QTest::newRow("a token longer than any") << "--" + boundary
                + "\r\nContent-Disposition: form-data; name=\"token\"\r\n\r\n" + QByteArray(64 * 1024, 't');
    }
    void aBodyWithoutAValidTokenIsRefusedUnread()
    {
        QFETCH(QByteArray, sent);
        TestHarness h;
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, h.server().port());
        QVERIFY(socket.waitForConnected(-1));
        socket.write("POST / HTTP/1.1\r\nHost: " + h.server().host().toLatin1()
                     + "\r\nContent-Type: multipart/form-data; boundary=" + boundary
                     + "\r\nContent-Length: " + QByteArray::number(qint64(64) << 20) + "\r\n\r\n" + sent);
        QVERIFY(h.waitFor([&]() { return socket.state() != QAbstractSocket::ConnectedState; }));
        const QByteArray answer = socket.readAll();
        QVERIFY2(answer.startsWith("HTTP/1.1 401") && answer.endsWith("{\"error\":\"bad token\"}"), answer.constData());
        QCOMPARE(h.server().state().value("SELECT COUNT(*) FROM uploads").toInt(), 0);
    }

    void aLargeUploadIsKeptWholeAsAFileAndServedBack()
    {
        TestHarness h;
        QTemporaryDir data;
        auto server = WireClient::startedOn(data.path());
        QVERIFY(server);
        WireClient fan(h);
        QVERIFY(fan.loginAsFan());
        const QByteArray picture = noisePicture(7);
        QVERIFY(picture.size() > 3 * 1000 * 1000);
        QVERIFY(!fan.upload("big.png", picture, "image").isEmpty());
        const QString address = server->url("/media/big.png");
        QCOMPARE(WireClient::fetch(h, address).body, picture);
        // The object is a file of its own: the data file holds its row alone, and nothing is left
        // in flight.
        QVERIFY(QFileInfo(QDir(data.path()).filePath(StateStore::fileName)).size() < picture.size() / 4);
        QCOMPARE(filesIn(data.filePath("uploads")).size(), 1);
        QCOMPARE(filesIn(data.filePath("uploads-in-flight")), QStringList());

        // Replaced, it is the new object that is served, and the old file goes.
        const QByteArray second = noisePicture(8);
        QVERIFY(!fan.upload("big.png", second, "image").isEmpty());
        QCOMPARE(WireClient::fetch(h, address).body, second);
        QCOMPARE(filesIn(data.filePath("uploads")).size(), 1);

        // After a restart on the same folder it is still there, whole.
        server.reset();
        server = WireClient::startedOn(data.path());
        QVERIFY(server);
        QCOMPARE(WireClient::fetch(h, server->url("/media/big.png")).body, second);
        WireClient::pointAt(h.server());
    }
};

LUMEKO_TEST(LargeUploadTest)
#include "LargeUploadTest.moc"
