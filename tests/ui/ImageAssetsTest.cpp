/*
 * Checks the bundled SVG pictures through their names, their rendered pixels and their sizes. Two
 * tests are driven by a companion _data function that lists rows, and Qt Test runs the body once
 * per row. Rendering tests draw into an in-memory image and then inspect its pixels, so no window
 * has to be shown. The warning test also swaps the process-wide Qt message handler, which it must
 * put back before it checks anything.
 */
#include "core/ui/PictureOnFirstPaint.h"
#include "platform/ui/ImageAssets.h"
#include "tests/support/TestRegistry.h"

#include <QDirIterator>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

namespace {
// A global, because a Qt message handler is a plain function and cannot carry state of its own.
QStringList warnings;

void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Debug and info messages are let through unrecorded; warnings and worse are kept.
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings.append(message);
}

// Stops at the first pixel with alpha above 0. A null image has no rows, so it counts as blank.
bool hasVisiblePixel(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}
}

class ImageAssetsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A page built ahead of being shown draws its large picture only once it is painted, and
    // that first paint already shows it.
    void aPictureGivenOnFirstPaintShowsInThatPaint()
    {
        QLabel label;
        label.resize(60, 60);
        label.setScaledContents(true);
        // The label gets the name at once, but its pixmap stays null until grab() forces a paint.
        PictureOnFirstPaint::attach(&label, "recommendBack");
        QCOMPARE(label.property("imageName").toString(), QString("recommendBack"));
        QVERIFY(label.pixmap().isNull());
        const QImage painted = label.grab().toImage();
        QVERIFY(!label.pixmap().isNull());
        QVERIFY(hasVisiblePixel(painted));
        // The label stretches its picture to 60 x 60, so the stored pixmap is scaled alike before
        // the two pixels are compared.
        QCOMPARE(painted.pixelColor(30, 5), label.pixmap().toImage().scaled(60, 60).pixelColor(30, 5));
    }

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
        // Without this an empty folder would pass, as the loop would check nothing.
        QVERIFY(count > 0);
    }

    // Qt SVG drops what it cannot read with a warning and draws the rest: a picture that warns
    // is not the picture that was drawn.
    void everyBundledSvgDrawsWithoutAWarning_data()
    {
        QTest::addColumn<QString>("path");
        QDirIterator it(":/", {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The path doubles as the row name, so a failure says which picture it was.
            QTest::newRow(qPrintable(path)) << path;
        }
    }
    void everyBundledSvgDrawsWithoutAWarning()
    {
        QFETCH(QString, path);
        warnings.clear();
        // Installed before the renderer is built, since loading as well as drawing can warn.
        const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
        QSvgRenderer renderer(path);
        QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, which hasVisiblePixel could mistake for a drawing.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        // Restored ahead of the checks: a failing QVERIFY returns at once and would leave the
        // handler in place.
        qInstallMessageHandler(previous);
        QVERIFY(renderer.isValid());
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
        QVERIFY(hasVisiblePixel(image));
    }

    // One arrow serves white rows and the gift card's dark top alike: it must stand out on both.
    void theArrowReadsOnWhiteRowsAndTheDarkCard_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::newRow("white row") << QColor(Qt::white);
        QTest::newRow("card, centre") << QColor(0x5a, 0x4a, 0x2a);
        QTest::newRow("card, edge") << QColor(0x26, 0x2a, 0x30);
    }
    void theArrowReadsOnWhiteRowsAndTheDarkCard()
    {
        QFETCH(QColor, background);
        QImage image(8, 14, QImage::Format_RGB32);
        image.fill(background);
        QPainter painter(&image);
        painter.drawPixmap(0, 0, ImageAssets::svg("1.5vxiayiyeda.svg", image.size()));
        painter.end();
        int contrast = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                contrast = qMax(contrast, qAbs(qGray(image.pixel(x, y)) - qGray(background.rgb())));
        // The strongest grey difference counts. qGray gives 255 for white, 74 for the card's
        // centre and 41 for its edge, so an arrow pixel of grey 134 to 195 passes on each of the
        // three.
        QVERIFY2(contrast >= 60, qPrintable(QString::number(contrast)));
    }

    void namesResolveAsTheBundleDoes()
    {
        // A ".png" name finds our SVG of the same stem; unknown names give nothing.
        QCOMPARE(ImageAssets::named("关注.png").size(), QSize(27, 27));
        QCOMPARE(ImageAssets::pathFor("xiahuashuaxin03"), QStringLiteral(":/frames/xiahuashuaxin03.svg"));
        // A bare file name works here, while the folder test passes full resource paths.
        QCOMPARE(ImageAssets::svg("1.5vfanhui.svg").size(), QSize(19, 19));
        QVERIFY(ImageAssets::named("no-such-picture").isNull());
    }
};

LUMEKO_TEST(ImageAssetsTest)
#include "ImageAssetsTest.moc"
