/*
 * Sends uploads through the shared uploader to the harness's own server and checks what the caller
 * hears and what the store then serves. Each test starts a harness, takes an upload token from the
 * server's data, and hands the uploader callbacks that write into an Outcome. It then waits for
 * the completion, and several tests fetch the stored object back over HTTP. The failures covered
 * are refusals by the store, a file that is not there, a server that stays silent and a context
 * deleted in mid-upload.
 */
#include "platform/foundation/Configuration.h"
#include "platform/net/HttpClient.h"
#include "platform/services/ObjectStoreUploader.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"
#include "tools/devserver/routes/UploadRoutes.h"
#include "tools/devserver/world/SampleData.h"

#include <QFile>
#include <QTcpServer>
#include <QTest>

namespace {
// Collects what one upload reports. The callbacks hold a pointer to this object, so it must stay
// where it is until the upload has ended. Completions are counted rather than flagged, so a second
// one would show.
struct Outcome {
    int calls = 0;
    UploadInfo info;
    QString key;
    QVariantMap resp;
    QList<float> progress;

    ObjectStoreUploader::Completion completion()
    {
        return [this](const UploadInfo& i, const QString& k, const QVariantMap& r) {
            ++calls;
            info = i;
            key = k;
            resp = r;
        };
    }
    UploadOption option(const QString& mime = {})
    {
        return {mime, [this](const QString&, float percent) { progress.append(percent); }};
    }
};

// Waits for a GET to end and returns its body. A failed request also sets done but leaves the body
// empty, so the caller's comparison fails instead of the wait running on.
QByteArray fetch(TestHarness& h, const QString& path)
{
    QByteArray body;
    bool done = false;
    HttpClient::shared().get(
        QUrl(h.server().url(path)), nullptr, [&](const QByteArray& b) { body = b, done = true; },
        [&](const QString&) { done = true; });
    h.waitFor([&] { return done; });
    return body;
}

// The sample user's avatar token on this test's server.
QString iconToken(TestHarness& h)
{
    return h.server().data().uploadToken("icon", "10001");
}
}

class ObjectStoreUploaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dataIsStoredUnderItsKeyAndServedBack()
    {
        TestHarness h;
        const QByteArray jpeg = WireClient::jpeg() + QByteArray(50000, 'j');
        Outcome out;
        ObjectStoreUploader::shared().putData(jpeg, "iconImageABC_2026", iconToken(h), out.completion(),
                                              out.option("image/jpeg"));
        QVERIFY(h.waitFor([&] { return out.calls > 0; }));
        QCOMPARE(out.calls, 1);
        QVERIFY(out.info.isOK());
        QCOMPARE(out.key, QString("iconImageABC_2026"));
        QCOMPARE(out.resp.value("key").toString(), QString("iconImageABC_2026"));
        QCOMPARE(out.resp.value("hash").toString(), UploadRoutes::etag(jpeg));
        QVERIFY(!out.progress.isEmpty());
        // The progress value is a fraction, whatever its parameter is called: a finished upload
        // ends at 1.0, not 100.
        QCOMPARE(out.progress.last(), 1.0f);
        QCOMPARE(fetch(h, "/media/iconImageABC_2026"), jpeg);
    }

    void aFileIsStreamedFromDisk()
    {
        TestHarness h;
        const QString path = h.home() + "/clip.mp4";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray bytes = WireClient::clip();
        file.write(bytes);
        file.close();
        Outcome out;
        ObjectStoreUploader::shared().putFile(path, "videoXYZ", h.server().data().uploadToken("video", "10001"),
                                              out.completion(), out.option("video/mp4"));
        QVERIFY(h.waitFor([&] { return out.calls > 0; }));
        QVERIFY(out.info.isOK());
        QCOMPARE(out.resp.value("hash").toString(), UploadRoutes::etag(bytes));
        QCOMPARE(fetch(h, "/media/videoXYZ").size(), bytes.size());
    }

    void refusalsAndMissingFilesAreFailuresWithAText_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("status");
        // Bytes after the picture: a body larger than the connection holds in flight, which the
        // store refuses before reading it.
        QTest::addColumn<int>("trailingMiB");
        QTest::newRow("unknown token") << "up-icon-99999"
                                       << "k1" << 401 << 0;
        QTest::newRow("no token") << ""
                                  << "k1" << 401 << 0;
        QTest::newRow("no key") << "the user's icon token"
                                << "" << 400 << 0;
        // This token is put together from the same kind and user id that iconToken() passes to the
        // server, and it is still refused: knowing both is not enough to make one.
        QTest::newRow("a guessable token") << "up-icon-10001"
                                           << "k1" << 401 << 0;
        QTest::newRow("an unknown token with a large body") << "up-icon-99999"
                                                            << "k1" << 401 << 32;
        // A good token gets 403 here, not 401: the caller is known, but the key belongs to an
        // object that this token did not store.
        QTest::newRow("the server's splash picture") << "the user's icon token"
                                                     << "splash-667.png" << 403 << 0;
    }
    void refusalsAndMissingFilesAreFailuresWithAText()
    {
        QFETCH(QString, token);
        QFETCH(QString, key);
        QFETCH(int, status);
        QFETCH(int, trailingMiB);
        TestHarness h;
        // The rows are built before this test's server exists, so they name the real token by a
        // phrase, which is swapped for it here.
        if (token == QLatin1String("the user's icon token"))
            token = iconToken(h);
        Outcome out;
        // The shift turns MiB into bytes: 32 becomes 33,554,432, and 0 adds nothing to the
        // picture.
        ObjectStoreUploader::shared().putData(WireClient::picture() + QByteArray(qsizetype(trailingMiB) << 20, 'x'),
                                              key, token, out.completion());
        QVERIFY(h.waitFor([&] { return out.calls > 0; }));
        QCOMPARE(out.info.statusCode, status);
        QVERIFY(!out.info.isOK());
        QVERIFY(!out.info.error.isEmpty());
        QVERIFY(!out.resp.contains("hash"));
        QVERIFY(fetch(h, "/media/splash-667.png").startsWith("\x89PNG"));
    }

    void anUploadReplacesOnlyWhatItsOwnTokenStored()
    {
        TestHarness h;
        const QString star = h.server().data().uploadToken("icon", "10002");
        // If both users had the same token, the 403 below could not show that ownership counts.
        QVERIFY(star != iconToken(h));
        auto upload = [&](const QByteArray& bytes, const QString& token) {
            Outcome out;
            ObjectStoreUploader::shared().putData(bytes, "new-avatar.jpg", token, out.completion());
            // The wait keeps this call's Outcome alive until its completion has run, and it puts
            // the uploads in order, so "second" is stored after "first".
            h.waitFor([&] { return out.calls > 0; });
            return out.info.statusCode;
        };
        const QByteArray picture = WireClient::picture();
        QCOMPARE(upload(picture + "first", iconToken(h)), 200);
        QCOMPARE(upload(picture + "second", iconToken(h)), 200);
        QCOMPARE(upload(picture + "another's", star), 403);
        QCOMPARE(fetch(h, "/media/new-avatar.jpg"), picture + "second");
    }

    void aMissingFileFailsLaterWithoutTouchingTheNetwork()
    {
        TestHarness h;
        Outcome out;
        ObjectStoreUploader::shared().putFile(h.home() + "/nothing.mp4", "k", iconToken(h), out.completion());
        // The failure is not reported from inside putFile(): the count is still 0 when it returns,
        // and the completion runs once the harness lets due work through. Callers can therefore
        // finish their own setup first. Status 0 means that no HTTP answer was received.
        QCOMPARE(out.calls, 0);
        h.advance(0);
        QCOMPARE(out.calls, 1);
        QCOMPARE(out.info.statusCode, 0);
        QVERIFY(!out.info.error.isEmpty());
    }

    void aStoreThatNeverAnswersIsGivenUpAfterThirtySeconds()
    {
        TestHarness h;
        // It listens but never takes a connection or writes a byte, so the client can connect and
        // send its body, then waits for an answer that does not come.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        Configuration::setOverride("server/upload_host", QString("127.0.0.1:%1").arg(silent.serverPort()));
        Outcome out;
        // The progress callback is needed for the wait below. While no progress has come,
        // value(-1) on the empty list gives 0, so the wait goes on.
        ObjectStoreUploader::shared().putData("data", "k", iconToken(h), out.completion(), out.option());
        // Every bit of progress starts the stall's time again, so the clock moves only once the
        // whole body is out: on a busy machine the last progress can come after the connection.
        QVERIFY(h.waitFor(
            [&] { return silent.hasPendingConnections() && out.progress.value(out.progress.size() - 1) == 1.0f; }));
        // The two steps add up to exactly stallTimeoutMs: nothing may be reported one second
        // before the limit, and the last 1000 ms must bring the timeout.
        h.advance(ObjectStoreUploader::stallTimeoutMs - 1000);
        QCOMPARE(out.calls, 0);
        h.advance(1000);
        QVERIFY(h.waitFor([&] { return out.calls > 0; }));
        QCOMPARE(out.info.error, QString("请求超时。"));
    }

    void aGoneContextHearsNothing()
    {
        TestHarness h;
        Outcome out;
        auto* screen = new QObject;
        ObjectStoreUploader::shared().putData("data", "k2", iconToken(h), out.completion(), out.option(), screen);
        // The context goes after the upload was asked for but before the test waits, so both
        // callbacks have to be dropped. Waiting for quiet gives a late one the time to show up.
        delete screen;
        QVERIFY(h.waitUntilQuiet());
        QCOMPARE(out.calls, 0);
        QVERIFY(out.progress.isEmpty());
    }

    void theStoreHashIsTheBlockwiseSha1()
    {
        QCOMPARE(UploadRoutes::etag(""), QString("Fto5o-5ea0sNMlW_75VgGJCv2AcJ"));
        QCOMPARE(UploadRoutes::etag("lumeko avatar"), QString("FkhaqqKgk0SLQ9Tm28L3AAkeHv_i"));
        // 4 * 1024 * 1024 + 1 is 4,194,305 bytes, one more than 4 MiB, so the input spills into a
        // second block, while the two inputs above fit in one. Both ways of building the hash are
        // covered.
        QCOMPARE(UploadRoutes::etag(QByteArray(4 * 1024 * 1024 + 1, 'x')), QString("lpjo84MHk_xWLfYFddxpcNLmxdDB"));
    }
};

LUMEKO_TEST(ObjectStoreUploaderTest)
#include "ObjectStoreUploaderTest.moc"
