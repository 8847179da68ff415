/*
 * Drives the shared image loader against a local test server and follows a picture from download
 * to memory and disk cache. Loads finish through callbacks, so a test starts one, then waits until
 * a flag or counter set by the callback changes. The loader is one shared object, so what one test
 * leaves in it can reach the next. Pictures are given distinct sizes, and the size alone tells
 * which one a view is showing.
 */
#include "platform/net/HttpClient.h"
#include "platform/ui/ImageLoader.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/world/SampleImages.h"

#include <QDir>
#include <QLabel>
#include <QTcpServer>
#include <QTest>

class ImageLoaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function, so no picture stays in memory for the next one.
    void cleanup() { ImageLoader::shared().clearMemory(); }

    void loadsOnceThenServesFromTheCaches()
    {
        TestHarness harness;
        harness.server().putMedia("cover.png", SampleImages::png(40, 30, 0xff0000, 0x0000ff), "image/png");
        const QString url = harness.server().url("/media/cover.png");
        QLabel view;
        QPixmap placeholder(10, 10);
        placeholder.fill(Qt::gray);
        bool done = false;
        ImageLoader::shared().setImage(&view, url, placeholder, [&](const QPixmap& image, const QString& error) {
            done = true;
            QVERIFY(error.isEmpty());
            QCOMPARE(image.size(), QSize(40, 30));
        });
        // The placeholder is in the view as soon as setImage returns. Its 10 x 10 size sets it
        // apart from the 40 x 30 download.
        QCOMPARE(view.pixmap().size(), QSize(10, 10));
        QVERIFY(harness.waitFor([&]() {
            harness.settle();
            return done;
        }));
        QCOMPARE(view.pixmap().size(), QSize(40, 30));
        // Exactly one file, which also needs the disk folder to have been empty before this
        // download.
        QVERIFY(QDir(ImageLoader::shared().diskFolder()).entryList(QDir::Files).size() == 1);

        // From memory, then from disk, with the server gone.
        HttpClient::shared().manager().clearConnectionCache();
        harness.server().stop();
        QCOMPARE(ImageLoader::shared().cachedImage(url).size(), QSize(40, 30));
        // With memory emptied and the server stopped, the next lookup can only be answered from
        // disk.
        ImageLoader::shared().clearMemory();
        QCOMPARE(ImageLoader::shared().cachedImage(url).size(), QSize(40, 30));
        bool cleared = false;
        ImageLoader::shared().clearDisk([&]() { cleared = true; });
        harness.settle();
        QVERIFY(cleared);
        // Memory is emptied as well, so a null result shows that neither cache still holds the
        // picture.
        ImageLoader::shared().clearMemory();
        QVERIFY(ImageLoader::shared().cachedImage(url).isNull());
    }

    void aReusedViewKeepsItsNewPicture()
    {
        TestHarness harness;
        harness.server().putMedia("a.png", SampleImages::png(20, 20, 0xff0000, 0xff0000), "image/png");
        harness.server().putMedia("b.png", SampleImages::png(30, 30, 0x00ff00, 0x00ff00), "image/png");
        QLabel view;
        int finished = 0;
        // Shared by both loads. Waiting for a count of 2 gives the first picture its chance to
        // arrive late and overwrite the second, which is what must not happen.
        auto count = [&](const QPixmap&, const QString&) { ++finished; };
        ImageLoader::shared().setImage(&view, harness.server().url("/media/a.png"), {}, count);
        ImageLoader::shared().setImage(&view, harness.server().url("/media/b.png"), {}, count);
        QVERIFY(harness.waitFor([&]() {
            harness.settle();
            return finished == 2;
        }));
        // 30 x 30 is b.png, the picture asked for last; a.png would give 20 x 20.
        QCOMPARE(view.pixmap().size(), QSize(30, 30));
    }

    void notAPictureIsAnErrorAndNothingIsCached()
    {
        TestHarness harness;
        // The name and the content type both claim a PNG, so only decoding the body can show that
        // it is none.
        harness.server().putMedia("page.png", "<html>not found</html>", "image/png");
        const QString url = harness.server().url("/media/page.png");
        QString error;
        bool done = false;
        ImageLoader::shared().load(url, nullptr, [&](const QPixmap& image, const QString& e) {
            QVERIFY(image.isNull());
            error = e;
            done = true;
        });
        QVERIFY(harness.waitFor([&]() {
            harness.settle();
            return done;
        }));
        QVERIFY(!error.isEmpty());
        QVERIFY(ImageLoader::shared().cachedImage(url).isNull());

        // Reset, because the first load left it true and the check below would pass without a
        // callback.
        done = false;
        // An address that is not on the web still gets its callback, with a null image, and
        // settling is enough to see it.
        ImageLoader::shared().load("file:///etc/passwd", nullptr, [&](const QPixmap& image, const QString&) {
            QVERIFY(image.isNull());
            done = true;
        });
        harness.settle();
        QVERIFY(done);
    }

    // Between tests and at a relaunch the harness drops the requests under way. A picture whose
    // download went with them must not wait for good, nor hold back the next load of its address.
    void aDroppedDownloadLeavesNothingWaiting()
    {
        TestHarness harness;
        QTcpServer silent;  // takes the request and never answers
        // No port is given, so the system picks a free one, and serverPort() is read after this
        // call.
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        const QString url = QStringLiteral("http://127.0.0.1:%1/media/slow.png").arg(silent.serverPort());
        bool firstDone = false;
        ImageLoader::shared().load(url, nullptr, [&](const QPixmap&, const QString&) { firstDone = true; });
        // Waits until the connection has reached the server, so that a download is really under
        // way when it is dropped.
        QVERIFY(harness.waitFor([&]() { return silent.hasPendingConnections(); }));
        QCOMPARE(ImageLoader::shared().pendingAddresses(), QStringList{url});

        TestHarness::dropRequests();
        QVERIFY(ImageLoader::shared().pendingAddresses().isEmpty());
        // Nothing listens on the port any more, so the second load fails instead of hanging like
        // the first.
        silent.close();
        QString error;
        ImageLoader::shared().load(url, nullptr, [&](const QPixmap& image, const QString& e) {
            QVERIFY(image.isNull());
            // The wait below ends once this text is non-empty, so an empty message is replaced to
            // show that the callback ran.
            error = e.isEmpty() ? QStringLiteral("no error") : e;
        });
        QVERIFY(harness.waitFor([&]() {
            harness.settle();
            return !error.isEmpty();
        }));
        // The dropped load ends silently: its callback runs neither at the drop nor when the
        // second load of the same address ends.
        QVERIFY(!firstDone);
        QVERIFY(ImageLoader::shared().pendingAddresses().isEmpty());
        ImageLoader::shared().forgetFailed();
    }
};

LUMEKO_TEST(ImageLoaderTest)
#include "ImageLoaderTest.moc"
