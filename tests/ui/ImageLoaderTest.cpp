#include "platform/net/HttpClient.h"
#include "platform/ui/ImageLoader.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/world/SampleImages.h"

#include <QDir>
#include <QLabel>
#include <QTest>

class ImageLoaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
        QCOMPARE(view.pixmap().size(), QSize(10, 10));
        QVERIFY(harness.waitFor([&]() {
            harness.settle();
            return done;
        }));
        QCOMPARE(view.pixmap().size(), QSize(40, 30));
        QVERIFY(QDir(ImageLoader::shared().diskFolder()).entryList(QDir::Files).size() == 1);

        // From memory, then from disk, with the server gone.
        HttpClient::shared().manager().clearConnectionCache();
        harness.server().stop();
        QCOMPARE(ImageLoader::shared().cachedImage(url).size(), QSize(40, 30));
        ImageLoader::shared().clearMemory();
        QCOMPARE(ImageLoader::shared().cachedImage(url).size(), QSize(40, 30));
        bool cleared = false;
        ImageLoader::shared().clearDisk([&]() { cleared = true; });
        harness.settle();
        QVERIFY(cleared);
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
        auto count = [&](const QPixmap&, const QString&) { ++finished; };
        ImageLoader::shared().setImage(&view, harness.server().url("/media/a.png"), {}, count);
        ImageLoader::shared().setImage(&view, harness.server().url("/media/b.png"), {}, count);
        QVERIFY(harness.waitFor([&]() {
            harness.settle();
            return finished == 2;
        }));
        QCOMPARE(view.pixmap().size(), QSize(30, 30));
    }

    void notAPictureIsAnErrorAndNothingIsCached()
    {
        TestHarness harness;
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

        done = false;
        ImageLoader::shared().load("file:///etc/passwd", nullptr, [&](const QPixmap& image, const QString&) {
            QVERIFY(image.isNull());
            done = true;
        });
        harness.settle();
        QVERIFY(done);
    }
};

LUMEKO_TEST(ImageLoaderTest)
#include "ImageLoaderTest.moc"
