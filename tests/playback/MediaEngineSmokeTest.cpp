#include "platform/media/QtMediaEngine.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {
// A one-second, 25-frame, 64 x 48 raw video (YUV4MPEG2): no encoder needed to make it.
QString writeClip(const QString& folder)
{
    const QString path = folder + QStringLiteral("/clip.y4m");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    const int w = 64, h = 48;
    file.write("YUV4MPEG2 W64 H48 F25:1 Ip A1:1 C420jpeg\n");
    for (int frame = 0; frame < 25; ++frame) {
        file.write("FRAME\n");
        QByteArray y(w * h, char(16 + frame * 8));
        file.write(y);
        file.write(QByteArray(w * h / 2, char(128)));
    }
    return path;
}
}

// The real engine on this machine: it must answer cleanly (ready, or failed where the backend
// cannot play the clip), and never leave its host waiting.
class MediaEngineSmokeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensALocalClipAndAnswers()
    {
        TestHarness harness;
        const QString path = writeClip(harness.home());
        QVERIFY(!path.isEmpty());
        QtMediaEngine engine;
        QSignalSpy ended(&engine, &MediaEngine::endOfItem);
        engine.open(QUrl::fromLocalFile(path));
        engine.play();
        QVERIFY(QTest::qWaitFor([&] { return engine.status() != MediaEngine::Status::Unknown; }, 20000));
        if (engine.status() == MediaEngine::Status::Failed) {
            qInfo("the media backend cannot play the clip here; it reported failure");
            engine.release();
            return;
        }
        QSignalSpy frames(&engine, &MediaEngine::frameReady);
        QVERIFY(qAbs(engine.duration() - 1.0) < 0.2);
        // The clip plays to its end (loose: a slow machine may take longer than a second).
        QVERIFY(QTest::qWaitFor([&] { return !ended.isEmpty(); }, 20000));
        QCOMPARE(ended.size(), 1);
        QVERIFY(!frames.isEmpty());
        QVERIFY(!frames.first().first().value<QImage>().isNull());
        bool seeked = false;
        engine.seek(0, [&seeked](bool) { seeked = true; });
        QVERIFY(QTest::qWaitFor([&] { return seeked; }, 5000));
        engine.release();
        QVERIFY(!engine.isPlaying());
    }

    // Server addresses reach the engine as they are: only network and local-file URLs play.
    void refusesAddressesWithoutAPlayableScheme_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("bare path") << "/tmp/bare/path.mp4";
        QTest::newRow("other scheme") << "rtsp://media.test/live";
        QTest::newRow("empty") << "";
    }
    void refusesAddressesWithoutAPlayableScheme()
    {
        QFETCH(QString, address);
        TestHarness harness;
        QtMediaEngine engine;
        engine.open(MediaEngine::urlFromAddress(address));
        engine.play();
        QVERIFY(!engine.isPlaying());
        QCOMPARE(engine.status(), MediaEngine::Status::Unknown);
        engine.release();
    }
};

LUMEKO_TEST(MediaEngineSmokeTest)
#include "MediaEngineSmokeTest.moc"
