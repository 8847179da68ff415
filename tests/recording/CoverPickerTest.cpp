#include "recording/CoverPickerViewController.h"
#include "recording/CoverSlider.h"
#include "tests/recording/PublishStage.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

// The cover picker as the publish screen presents it: its strip of frames, the slider, and the
// square that confirming hands back as the cover.
class CoverPickerTest : public QObject {
    Q_OBJECT
private:
    static CoverPickerViewController* openPicker(PublishStage& publish)
    {
        if (!publish.stage.driver.tap("cutImage"))
            return nullptr;
        publish.stage.window.finishTransition();
        publish.stage.settle();
        // A dismissed picker may linger until its deletion; the open one is shown.
        for (auto* picker : publish.stage.window.findChildren<CoverPickerViewController*>())
            if (picker->isVisible())
                return picker;
        return nullptr;
    }

    static void dragCropWindow(PublishStage& publish, CoverPickerViewController* picker, int dx)
    {
        QWidget* area = picker->cropArea();
        const QPoint centre = area->mapTo(area->window(), area->rect().center());
        publish.stage.driver.drag(centre, centre + QPoint(dx, 0));
    }

private Q_SLOTS:
    void stripHoldsAFrameForEveryFiftyPoints_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("frames");
        QTest::newRow("320 points") << 320 << 7;
        QTest::newRow("375 points") << 375 << 8;
        QTest::newRow("414 points") << 414 << 9;
    }
    void stripHoldsAFrameForEveryFiftyPoints()
    {
        QFETCH(int, width);
        QFETCH(int, frames);
        TestPatternClip tenSeconds;
        tenSeconds.seconds = 10.4;
        tenSeconds.framesPerSecond = 5;
        PublishStage::Options options;
        options.clip = tenSeconds;
        options.screenSize = QSize(width, 667);
        PublishStage publish(options);
        CoverPickerViewController* picker = openPicker(publish);
        QVERIFY(picker);
        QCOMPARE(picker->frames().size(), frames);
        QCOMPARE(picker->frameTimes().size(), frames);
        const double step = 10.0 / (width / 50.0);
        for (int j = 0; j < frames; ++j)
            QVERIFY(qAbs(picker->frameTimes().at(j) - j * step) < 1e-9);

        // The third cell of the strip moves the slider to 2 and shows frame 2.
        QVERIFY(publish.stage.driver.tap(picker->findChild<QWidget*>("frameCell2"), QPoint(25, 2)));
        QCOMPARE(picker->selectedFrame(), 2);
        QCOMPARE(picker->slider()->value(), 2);
    }

    void confirmedCoverIsTheSquareAtTheScrolledOffset()
    {
        TestPatternClip landscape;
        landscape.uprightSize = QSize(1280, 720);
        PublishStage::Options options;
        options.clip = landscape;
        options.screenSize = QSize(360, 640);
        PublishStage publish(options);
        const QImage before = publish.screen->cover();
        QCOMPARE(before.size(), QSize(720, 720));
        CoverPickerViewController* picker = openPicker(publish);
        QVERIFY(picker);
        QCOMPARE(picker->findChild<QLabel*>("cropImageView")->width(), 640);
        // A finger drags the crop window 100 points along the long side: the square 200 pixels in.
        dragCropWindow(publish, picker, -100);
        QCOMPARE(picker->cropArea()->horizontalScrollBar()->value(), 100);
        const QImage expected = picker->frames().first().copy(200, 0, 720, 720);

        // Cancel keeps the cover; confirm hands the square back.
        QVERIFY(publish.stage.driver.tap("cancelButton"));
        publish.stage.window.finishTransition();
        publish.stage.settle();
        QCOMPARE(publish.screen->cover(), before);
        picker = openPicker(publish);
        // Past the end the window stops at the last square.
        dragCropWindow(publish, picker, -400);
        QCOMPARE(picker->cropArea()->horizontalScrollBar()->value(), 280);
        dragCropWindow(publish, picker, 180);
        QVERIFY(publish.stage.driver.tap("confirmButton"));
        publish.stage.window.finishTransition();
        publish.stage.settle();
        QCOMPARE(publish.screen->cover(), expected);
    }
};

LUMEKO_TEST(CoverPickerTest)
#include "CoverPickerTest.moc"
