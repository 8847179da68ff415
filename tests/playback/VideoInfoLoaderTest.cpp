/*
 * Checks how the details of a video are fetched and shared with whoever opened it. The loader is
 * handed a record by shared pointer, asks the server for getvideoinfo, and on success writes the
 * reply into that same record and emits loaded. A video that cannot be shown ends in the
 * unavailable signal or in an alert instead. Loader::load sends the request and waits for the
 * reply, so the tests can read record, loader and spies straight after it.
 */
#include "core/model/VideoListModel.h"
#include "platform/ui/AlertCenter.h"
#include "playback/VideoInfoLoader.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QSignalSpy>
#include <QTest>

namespace {
struct Loader {
    explicit Loader(TestHarness& harness) : h(harness) {}
    // waitForReplies is given the number of replies expected since the test began, not one per
    // call. The counter therefore goes up with each load; asking for 1 again would be met by the
    // earlier reply.
    bool load(const QString& videoId)
    {
        record->video_id = videoId;
        loader.load(record);
        return h.waitForReplies("getvideoinfo", ++asked);
    }
    // value(0) gives an empty entry when no alert is up, so a missing alert shows as a failed
    // comparison and not as an access out of range.
    QString alertMessage() const { return AlertCenter::shared().visible().value(0).message; }

    TestHarness& h;
    int asked = 0;
    std::shared_ptr<VideoListModel> record = std::make_shared<VideoListModel>();
    VideoInfoLoader loader;
    QSignalSpy loaded{&loader, &VideoInfoLoader::loaded};
    QSignalSpy unavailable{&loader, &VideoInfoLoader::unavailable};
};

// Inserting a map adds its keys to the reply. An empty one leaves hls_uri out altogether, which is
// how the row "missing" differs from the one with a null value.
QVariantMap videoWithHls(const QVariantMap& hls)
{
    QVariantMap data{{"video_id", "1"}, {"video_state", "10"}, {"video_uri", "file:///v.mp4"}};
    data.insert(hls);
    return CommandReply::ok(data);
}
}

class VideoInfoLoaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theReplyIsWrittenIntoTheOpenersRecord()
    {
        TestHarness h;
        Loader l(h);
        QVERIFY(l.load("30001"));
        QCOMPARE(h.server().last("getvideoinfo")->envelope.value("info").toMap(), (QVariantMap{{"video_id", "30001"}}));
        QCOMPARE(l.loaded.size(), 1);
        QCOMPARE(l.record->upload_user_name.text(), QString("林教练"));
        QCOMPARE(l.record->upload_user_id.text(), QString("10002"));
        QCOMPARE(l.record->user_type.text(), QString("12"));
        QCOMPARE(l.record->play_total.text(), QString("123456"));
        QCOMPARE(l.record->gift_count.text(), QString("23"));
        QCOMPARE(l.record->senAndReArray.size(), 1);
        // The note and the address of the video are not written into the record. They are read
        // from the loader, through noteStr() and videoUri().
        QVERIFY(l.record->video_note.isEmpty());
        QVERIFY(l.record->video_uri.isEmpty());
        QCOMPARE(l.loader.noteStr(), QString("晨跑五公里，配速五分半"));
        QCOMPARE(l.loader.videoId(), QString("30001"));
        QCOMPARE(l.loader.uploadUserId(), QString("10002"));
        QCOMPARE(l.loader.videoUri(), h.server().url("/media/run.mp4"));
        QCOMPARE(l.loader.coverUri(), l.record->cover_uri.text());
    }

    void hlsIsKeptOnlyWhenThereIsOne_data()
    {
        QTest::addColumn<QVariantMap>("hls");
        QTest::addColumn<QString>("kept");
        QTest::newRow("missing") << QVariantMap() << "";
        QTest::newRow("null") << QVariantMap{{"hls_uri", QVariant()}} << "";
        // The word null sent as text counts as no address, just like a null value or a missing
        // key.
        QTest::newRow("the text null") << QVariantMap{{"hls_uri", "null"}} << "";
        const QString address = QStringLiteral("http://media.test/v.m3u8");
        QTest::newRow("an address") << QVariantMap{{"hls_uri", address}} << address;
    }
    void hlsIsKeptOnlyWhenThereIsOne()
    {
        QFETCH(QVariantMap, hls);
        QFETCH(QString, kept);
        TestHarness h;
        Loader l(h);
        // An older address is set first, so an empty result proves that the load clears it and
        // does not merely leave the field untouched.
        l.record->hls_uri = QStringLiteral("http://old.test/v.m3u8");
        h.server().overrideCommand("getvideoinfo", [hls](const QVariantMap&) { return videoWithHls(hls); });
        QVERIFY(l.load("1"));
        QCOMPARE(l.record->hls_uri.text(), kept);
    }

    void videosThatCannotBeShownSayWhy()
    {
        TestHarness h;
        Loader l(h);
        QVERIFY(l.load("30003"));
        QCOMPARE(l.unavailable.size(), 1);
        // The signal carries the video's state, and the record stays unfilled.
        QCOMPARE(l.unavailable.first().first().toString(), QString("9"));
        QVERIFY(l.record->upload_user_id.isEmpty());

        QVERIFY(l.load("99999"));
        QCOMPARE(l.alertMessage(), QString("该视频已删除"));
        // Dismissed so that the next message read is the new alert's, not this one's.
        AlertCenter::shared().pressTitle("确定");

        h.server().overrideCommand("getvideoinfo", [](const QVariantMap&) { return CommandReply::fail("服务器繁忙"); });
        QVERIFY(l.load("30001"));
        QCOMPARE(l.alertMessage(), QString("服务器繁忙"));
        // After three loads nothing was reported as loaded. The two that ended in an alert did not
        // emit unavailable either, so its count is still 1.
        QCOMPARE(l.loaded.size(), 0);
        QCOMPARE(l.unavailable.size(), 1);
    }
};

LUMEKO_TEST(VideoInfoLoaderTest)
#include "VideoInfoLoaderTest.moc"
