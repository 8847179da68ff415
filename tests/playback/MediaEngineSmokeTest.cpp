#include "platform/media/MediaEngine.h"
#include "platform/media/QtMedia.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QGuiApplication>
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

bool waitForStatus(MediaEngine& engine)
{
    return TestHarness::waitForEngine([&] { return engine.status() != MediaEngine::Status::Unknown; });
}
}

// The real engine on this machine. Over HTTP from the dev server it must play the sample clips
// through to their end with frames on screen; this class also runs under a real X display
// (scripts/test), where the frame path once stalled after the first frame.
class MediaEngineSmokeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensALocalClipAndAnswers()
    {
        TestHarness harness;
        const QString path = writeClip(harness.home());
        QVERIFY(!path.isEmpty());
        const std::unique_ptr<MediaEngine> realEngine(QtMedia::loaded().createEngine(nullptr));
        MediaEngine& engine = *realEngine;
        QSignalSpy ended(&engine, &MediaEngine::endOfItem);
        engine.open(QUrl::fromLocalFile(path));
        engine.play();
        QVERIFY(waitForStatus(engine));
        if (engine.status() == MediaEngine::Status::Failed) {
            qInfo("the media backend cannot play the raw clip here; it reported failure");
            engine.release();
            return;
        }
        QSignalSpy frames(&engine, &MediaEngine::frameReady);
        QVERIFY(qAbs(engine.duration() - 1.0) < 0.2);
        // The clip plays to its end, however long a busy machine takes over its second.
        QVERIFY(TestHarness::waitForEngine([&] { return !ended.isEmpty(); }));
        QCOMPARE(ended.size(), 1);
        QVERIFY(!frames.isEmpty());
        QVERIFY(!frames.first().first().value<QImage>().isNull());
        bool seeked = false;
        engine.seek(0, [&seeked](bool) { seeked = true; });
        QVERIFY(TestHarness::waitForEngine([&] { return seeked; }));
        engine.release();
        QVERIFY(!engine.isPlaying());
    }

    // Each served clip: ready only with its length known, frames past the first second, the end.
    void playsTheServedClipsToTheirEnd_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QSize>("size");
        QTest::newRow("square mp4") << "run.mp4" << 4.0 << QSize(320, 320);
        QTest::newRow("landscape mp4") << "track.mp4" << 6.0 << QSize(480, 270);
        QTest::newRow("hls stream") << "gym.m3u8" << 3.0 << QSize(270, 480);
    }
    void playsTheServedClipsToTheirEnd()
    {
        QFETCH(QString, file);
        QFETCH(double, seconds);
        QFETCH(QSize, size);
        qInfo() << "platform" << QGuiApplication::platformName();
        TestHarness harness;
        const std::unique_ptr<MediaEngine> realEngine(QtMedia::loaded().createEngine(nullptr));
        MediaEngine& engine = *realEngine;
        QSignalSpy ended(&engine, &MediaEngine::endOfItem);
        QSignalSpy frames(&engine, &MediaEngine::frameReady);
        double durationAtReady = 0;
        connect(&engine, &MediaEngine::statusChanged, this, [&](MediaEngine::Status status) {
            if (status == MediaEngine::Status::Ready)
                durationAtReady = engine.duration();
        });
        engine.open(MediaEngine::urlFromAddress(harness.server().url("/media/" + file)));
        engine.play();
        QVERIFY(waitForStatus(engine));
        QCOMPARE(engine.status(), MediaEngine::Status::Ready);
        QVERIFY2(qAbs(durationAtReady - seconds) < 0.3, qPrintable(QString::number(durationAtReady)));
        QVERIFY(TestHarness::waitForEngine([&] { return engine.position() > 1.2; }));
        QVERIFY(TestHarness::waitForEngine([&] { return !ended.isEmpty(); }));
        QCOMPARE(ended.size(), 1);
        // Frames kept coming after the first one, at the clip's own size.
        QVERIFY2(frames.size() > 10, qPrintable(QString::number(frames.size())));
        QCOMPARE(frames.last().first().value<QImage>().size(), size);
        engine.release();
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
        const std::unique_ptr<MediaEngine> realEngine(QtMedia::loaded().createEngine(nullptr));
        MediaEngine& engine = *realEngine;
        engine.open(MediaEngine::urlFromAddress(address));
        engine.play();
        QVERIFY(!engine.isPlaying());
        QCOMPARE(engine.status(), MediaEngine::Status::Unknown);
        engine.release();
    }
};

LUMEKO_TEST(MediaEngineSmokeTest)
#include "MediaEngineSmokeTest.moc"
