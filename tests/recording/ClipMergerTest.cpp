/*
 * Merges generated clips with ClipMerger and inspects the file that results. The first test writes
 * four segments of different shape, rotation and tracks, then checks the merged clip's properties,
 * its box order and the picture in the middle of each visible segment. The second feeds the merger
 * input or settings it cannot use and checks that it reports failure and leaves neither the output
 * nor a partial file.
 */
#include "platform/media/ClipMerger.h"
#include "platform/media/FrameGrabber.h"
#include "platform/media/MediaProbe.h"
#include "platform/media/TestPattern.h"
#include "platform/media/TestPatternWriter.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {
// The top-level boxes of an MPEG-4 file, in file order.
QStringList topLevelBoxes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList boxes;
    qint64 at = 0;
    // A box starts with a four-byte big-endian size and a four-byte type, so fewer than eight
    // remaining bytes cannot hold another one.
    while (at + 8 <= file.size()) {
        file.seek(at);
        const QByteArray head = file.read(16);
        quint64 size = qFromBigEndian<quint32>(head.constData());
        // A size of 1 means that the real size is the 64-bit number after the type, which is why
        // 16 bytes are read.
        if (size == 1)
            size = qFromBigEndian<quint64>(head.constData() + 8);
        boxes << QString::fromLatin1(head.mid(4, 4));
        // Size 0 marks a box that runs to the end of the file. Stopping here also keeps the loop
        // from standing still; the box's name is already in the list.
        if (size < 8)
            break;
        at += qint64(size);
    }
    return boxes;
}

// `upright` is the size as seen after rotation. At 90 or 270 degrees the stored frame has the
// sides swapped: 240x428 upright is stored as 428x240.
struct Segment {
    QString name;
    QSize upright;
    int rotation;
    double seconds;
    bool video;
    bool audio;
};
}

// Segments of every shape merge into one upright square clip, in order, at 30 frames a second,
// H.264 and AAC, with the movie header first.
class ClipMergerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void segmentsOfEveryShapeMergeIntoOneCentredSquare()
    {
        TestHarness harness;
        const QList<Segment> segments = {
            {"portrait", QSize(180, 320), 90, 1.0, true, true},
            {"landscape", QSize(320, 180), 0, 1.0, true, true},
            {"no-video", QSize(), 0, 0.7, false, true},
            {"bigger-silent", QSize(240, 428), 270, 1.0, true, false},
        };
        QStringList paths;
        for (const Segment& s : segments) {
            TestPatternClip clip{s.upright, s.rotation, s.seconds, 15, s.video, s.audio};
            paths << harness.home() + "/" + s.name + ".mp4";
            QVERIFY(TestPatternWriter::write(paths.last(), clip));
        }
        const QString output = harness.home() + "/merged.mp4";
        const ClipMerger::Result result = ClipMerger::mergeNow(paths, output, MergeSettings());
        QVERIFY2(result.ok, qPrintable(result.error));

        const std::optional<MediaInfo> info = MediaProbe::probe(output);
        QVERIFY(info);
        // The side is the smaller of the largest stored width (428) and height (240).
        QCOMPARE(info->naturalSize, QSize(240, 240));
        QCOMPARE(info->rotation, 0);
        QCOMPARE(info->videoCodec, QString("h264"));
        QCOMPARE(info->audioCodec, QString("aac"));
        QCOMPARE(info->frameRate, 30.0);
        // The segments add up to 3.7 seconds, but the 0.7 seconds without video add nothing to the
        // merged clip, which leaves 3.0.
        QVERIFY2(qAbs(info->seconds() - 3.0) < 0.1, qPrintable(QString::number(info->seconds())));
        const QStringList boxes = topLevelBoxes(output);
        QVERIFY(boxes.contains("moov") && boxes.contains("mdat"));
        QVERIFY(boxes.indexOf("moov") < boxes.indexOf("mdat"));

        // Each segment in its turn shows the red mark in the middle with the green one above it.
        for (double at : {0.5, 1.5, 2.5}) {
            // The three times are the middles of the one-second segments that have video.
            const QImage frame = FrameGrabber::frameAt(output, at);
            QCOMPARE(frame.size(), QSize(240, 240));
            const QPoint centre(120, 120);
            QVERIFY2(TestPattern::isCentreColour(frame.pixel(centre)), qPrintable(QString::number(at)));
            // Green above red proves the rotation was applied; a picture left on its side would
            // have the green mark beside the red one.
            QVERIFY(TestPattern::isUpperColour(frame.pixel(centre - QPoint(0, 30))));
            for (QPoint off : {QPoint(40, 0), QPoint(-40, 0), QPoint(0, 40)})
                QVERIFY(!TestPattern::isCentreColour(frame.pixel(centre + off)));
        }
    }

    void nothingToMergeOrNoEncoderFailsAndLeavesNoFile()
    {
        TestHarness harness;
        const QString audioOnly = harness.home() + "/audio.mp4";
        QVERIFY(TestPatternWriter::write(audioOnly, {QSize(), 0, 0.5, 15, false, true}));
        const QString output = harness.home() + "/merged.mp4";
        QVERIFY(!ClipMerger::mergeNow({}, output, MergeSettings()).ok);
        QVERIFY(!ClipMerger::mergeNow({audioOnly, harness.home() + "/missing.mp4"}, output, MergeSettings()).ok);
        const QString clip = harness.home() + "/clip.mp4";
        QVERIFY(TestPatternWriter::write(clip, {QSize(64, 36), 0, 0.5, 15, true, true}));
        // The clip itself can be merged, so the unknown encoder name is what makes this attempt
        // fail.
        MergeSettings broken;
        broken.videoEncoder = "no-such-encoder";
        const ClipMerger::Result result = ClipMerger::mergeNow({clip}, output, broken);
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        // All three attempts share this output path, so one check after the last covers them all.
        QVERIFY(!QFile::exists(output));
        QVERIFY(!QFile::exists(output + ".part"));
    }
};

LUMEKO_TEST(ClipMergerTest)
#include "ClipMergerTest.moc"
