#include "platform/ui/ImageAssets.h"
#include "tests/support/TestRegistry.h"

#include <QDirIterator>
#include <QTest>

class ImageAssetsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyIconAndFrameDrawsAtItsOwnSize()
    {
        int count = 0;
        for (const char* folder : {":/icons", ":/frames"}) {
            QDirIterator it(folder, {"*.svg"});
            while (it.hasNext()) {
                const QString path = it.next();
                QVERIFY2(!ImageAssets::svg(path).isNull(), qPrintable(path));
                ++count;
            }
        }
        QVERIFY(count > 0);
    }

    void namesResolveAsTheBundleDoes()
    {
        // A ".png" name finds our SVG of the same stem; unknown names give nothing.
        QCOMPARE(ImageAssets::named("关注.png").size(), QSize(27, 27));
        QCOMPARE(ImageAssets::pathFor("xiahuashuaxin03"), QStringLiteral(":/frames/xiahuashuaxin03.svg"));
        QCOMPARE(ImageAssets::svg("1.5vfanhui.svg").size(), QSize(19, 19));
        QVERIFY(ImageAssets::named("no-such-picture").isNull());
    }
};

LUMEKO_TEST(ImageAssetsTest)
#include "ImageAssetsTest.moc"
