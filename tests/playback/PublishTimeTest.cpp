#include "core/session/Session.h"
#include "platform/foundation/Clock.h"
#include "playback/VideoDetailTableViewCell.h"
#include "tests/playback/DetailStage.h"
#include "tests/support/RequestProbe.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"
#include "tools/devserver/world/SampleFeedContent.h"

#include <QDateTime>
#include <QLabel>
#include <QTest>
#include <QTimeZone>

// A video published a moment ago reads "刚刚" on its detail whatever zone the machine is in: the
// server writes every time in its own zone (UTC+8), as the app reads them. The entry runs once
// with TZ=UTC and once with TZ=CST-8 for the app and the dev server alike (LUMEKO_BOTH_ZONES).
class PublishTimeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aVideoPublishedAMomentAgoReadsJustNow()
    {
        DetailStage s;
        s.harness.signIn();
        DevServer& server = s.harness.server();
        // The clip and cover as the object store keeps them after the publish screen's uploads.
        QVERIFY(server.putUpload("zone-clip.mp4", WireClient::clip(), "video/mp4",
                                 server.data().uploadToken("video", "10001")));
        QVERIFY(server.putUpload("zone-cover.png", SampleFeedContent::picture("cover-zone"), "image/png",
                                 server.data().uploadToken("image", "10001")));
        const QString token = Session::shared().sessionModel().lumeko_token.text();
        const QVariantMap info{{"video_uri", server.url("/media/zone-clip.mp4")},
                               {"cover_uri", server.url("/media/zone-cover.png")},
                               {"duration_second", "3"},
                               {"video_note", QString::fromLatin1(QString("刚拍的").toUtf8().toBase64())}};
        const RequestProbe published = RequestProbe::run(
            s.harness, {{"base", QVariantMap{{"command", "uploadvideo"}, {"lumeko_token", token}}}, {"info", info}});
        const QString videoId = published.reply.value("data").toMap().value("video_id").toString();
        QVERIFY2(!videoId.isEmpty(), qPrintable(published.error));
        QVERIFY(s.open(videoId));
        auto* time = s.screen->infoCell()->findChild<QLabel*>("timeLabel");
        QVERIFY(time);
        QCOMPARE(time->text(), QString("刚刚"));
        // "刚刚" also stands for a time ahead of now: the time kept is now, in UTC+8.
        const QString kept = RequestProbe::run(s.harness,
                                               {{"base", QVariantMap{{"command", "getvideoinfo"}}},
                                                {"info", QVariantMap{{"video_id", videoId}}}})
                                 .reply.value("data")
                                 .toMap()
                                 .value("upload_time")
                                 .toString();
        QDateTime at = QDateTime::fromString(kept.left(19), "yyyy-MM-dd HH:mm:ss");
        at.setTimeZone(QTimeZone(8 * 3600));
        QVERIFY2(qAbs(at.secsTo(Clock::current().now())) < 120, qPrintable(kept));
    }
};

LUMEKO_TEST(PublishTimeTest)
#include "PublishTimeTest.moc"
