#include "platform/foundation/Configuration.h"
#include "tests/support/RawUpload.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/world/StateStore.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// What the object store holds of an upload: nothing of a body whose token stores nothing (it is
// refused as soon as the token is read), and of a valid one the whole object, kept as a file of
// the data folder rather than in memory or in the data file, and served back as it came.
namespace {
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

// A server keeping its state in a folder of the test's own, and the fan signed in to it.
struct OnDataFolder {
    TestHarness h;
    QTemporaryDir data;
    std::unique_ptr<DevServer> server = WireClient::startedOn(data.path());
    WireClient fan{h};

    ~OnDataFolder() { WireClient::pointAt(h.server()); }
    bool ready() { return server && fan.loginAsFan(); }
};
}

class LargeUploadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The client sends the head of a 64 MiB form and its first parts, and holds the rest: the
    // answer comes before any more of the body is sent.
    void aBodyWithoutAValidTokenIsRefusedUnread_data()
    {
        QTest::addColumn<QByteArray>("sent");
        const QByteArray file = RawUpload::fileHead("big.png", "image/png") + QByteArray(1000, 'x');
        QTest::newRow("a made-up token") << RawUpload::textPart("token", "up-image-5b0e8d1c2a7f4e3b9d6c0a1f2e3d4c5b")
                + RawUpload::textPart("key", "big.png") + file;
        QTest::newRow("no token before the file") << RawUpload::textPart("key", "big.png") + file;
        QTest::newRow("a token longer than any") << RawUpload::textPart("token", QByteArray(64 * 1024, 't'));
    }
    void aBodyWithoutAValidTokenIsRefusedUnread()
    {
        QFETCH(QByteArray, sent);
        TestHarness h;
        RawUpload upload(h, h.server(), qint64(64) << 20);
        upload.send(sent);
        const RawUpload::Answer answer = upload.answer();
        QVERIFY2(answer.status == 401 && answer.error == QLatin1String("bad token"), answer.raw.constData());
        QCOMPARE(h.server().state().value("SELECT COUNT(*) FROM uploads").toInt(), 0);
    }

    void aLargeUploadIsKeptWholeAsAFileAndServedBack()
    {
        OnDataFolder f;
        QVERIFY(f.ready());
        auto& [h, data, server, fan] = f;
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
    }

    // A row names its object by a file of the uploads folder; a link planted there under that
    // name is no object of the server's, whatever it points at.
    void aStoredObjectThatIsALinkIsNotServed()
    {
        OnDataFolder f;
        QVERIFY(f.ready());
        auto& [h, data, server, fan] = f;
        QVERIFY(!fan.upload("linked.jpg", WireClient::jpeg(), "image").isEmpty());
        const QStringList kept = filesIn(data.filePath("uploads"));
        QCOMPARE(kept.size(), 1);
        QFile elsewhere(data.filePath("elsewhere.txt"));
        QVERIFY(elsewhere.open(QIODevice::WriteOnly) && elsewhere.write("not an object") > 0);
        elsewhere.close();
        const QString object = QDir(data.filePath("uploads")).filePath(kept.first());
        QVERIFY(QFile::remove(object) && QFile::link(elsewhere.fileName(), object));

        const WireClient::Fetched fetched = WireClient::fetch(h, server->url("/media/linked.jpg"));
        QCOMPARE(fetched.status, 404);
        QVERIFY(!fetched.body.contains("not an object"));
    }

    // Without the module that weighs clips, a clip upload is the server's fault, and it says so:
    // at start, and in the answer, naming the module.
    void withoutItsProbeAClipUploadIsAServerError()
    {
        QTemporaryDir folder;
        const QString module = folder.filePath("missing-clip-probe.so");
        const QString missing = QStringLiteral("the clip probe module is missing (missing-clip-probe.so)");

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LUMEKO_DEVSERVER_CLIP_PROBE_MODULE", module);
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QCoreApplication::applicationDirPath() + "/../tools/devserver/lumeko-devserver",
                      {"--port", "0", "--test-endpoints", "off"});
        QByteArray said;
        while (!said.contains("listening on") && program.waitForReadyRead(-1))
            said += program.readAll();
        program.terminate();
        program.waitForFinished(-1);
        QVERIFY2(said.contains("lumeko-devserver: " + missing.toUtf8()), said.constData());

        TestHarness h;
        Configuration::setOverride("devserver/clip_probe_module", module);
        WireClient star(h);
        QVERIFY(star.loginAsStar());
        const RawUpload::Answer answer =
            RawUpload::post(h, h.server(), star.uploadToken("video"), "probe.mp4", WireClient::clip());
        Configuration::setOverride("devserver/clip_probe_module", QString());
        QCOMPARE(answer.status, 500);
        QCOMPARE(answer.error, missing);
        QVERIFY(!h.server().isUploadOf("probe.mp4", star.userId(), "video"));
    }
};

LUMEKO_TEST(LargeUploadTest)
#include "LargeUploadTest.moc"
