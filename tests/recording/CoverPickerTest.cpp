#include "core/ui/LoadingOverlays.h"
#include "core/ui/Look.h"
#include "core/ui/PageLoadingView.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/DeviceProfile.h"
#include "recording/ClipFrames.h"
#include "recording/CoverFrameCollectionViewCell.h"
#include "recording/CoverFrameReader.h"
#include "recording/CoverPickerViewController.h"
#include "recording/CoverSlider.h"
#include "tests/recording/HeldClipReads.h"
#include "tests/recording/PublishStage.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMap>
#include <QMutex>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QUrl>
#include <QWaitCondition>
#include <cmath>

namespace {
// Holds every frame the picker reads on the pool until the test lets that time's frame through,
// as a slow disk or a long clip would.
class FrameGate {
public:
    FrameGate()
    {
        CoverFrameReader::setReadForTesting([this](const QString& path, double seconds) {
            QMutexLocker lock(&mutex_);
            while (!open_ && !let_.contains(seconds))
                if (!opened_.wait(&mutex_, 20000))
                    break;
            lock.unlock();
            const QImage frame = ClipFrames::frameAt(path, seconds);
            lock.relock();
            read_.insert(seconds, frame);
            return frame;
        });
    }
    ~FrameGate()
    {
        letAll();
        Dispatch::drainGlobal();
        CoverFrameReader::setReadForTesting({});
    }
    void let(double seconds)
    {
        QMutexLocker lock(&mutex_);
        let_.insert(seconds);
        opened_.wakeAll();
    }
    QImage frameRead(double seconds)
    {
        QMutexLocker lock(&mutex_);
        return read_.value(seconds);
    }
    void letAll()
    {
        QMutexLocker lock(&mutex_);
        open_ = true;
        opened_.wakeAll();
    }

private:
    QMutex mutex_;
    QWaitCondition opened_;
    QSet<double> let_;
    QMap<double, QImage> read_;
    bool open_ = false;
};

// Lets the main thread take what the pool sent until `done` (the pool itself is not waited on).
bool until(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > TestHarness::patience)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
}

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
        // The clip is opened on the pool, then its frames are read there.
        publish.stage.settle();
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

    // The slider's thumb shows the chosen frame whole, in its blue border, where the slider's
    // value puts it: 61 points wide, as tall as the frame's shape makes it.
    void theThumbShowsTheChosenFrameWhole()
    {
        TestPatternClip upright;
        upright.uprightSize = QSize(36, 64);
        upright.seconds = 10.4;
        upright.framesPerSecond = 5;
        PublishStage::Options options;
        options.clip = upright;
        PublishStage publish(options);
        CoverPickerViewController* picker = openPicker(publish);
        QVERIFY(picker);
        QVERIFY(until([picker]() { return picker->framesPending() == 0; }));
        QVERIFY(publish.stage.driver.tap(picker->findChild<QWidget*>("frameCell2"), QPoint(25, 2)));
        QCOMPARE(picker->slider()->value(), 2);
        publish.stage.settle();

        CoverSlider* slider = picker->slider();
        const QImage grab = publish.stage.window.grab().toImage();
        const QRect sliderBox(slider->mapTo(&publish.stage.window, QPoint(0, 0)), slider->size());
        // The border's colour is the thumb's alone on this screen: its pixels bound the thumb.
        QRect border;
        const QRect searched =
            QRect(sliderBox.left(), sliderBox.top() - 120, sliderBox.width(), sliderBox.height() + 240)
                .intersected(grab.rect());
        for (int y = searched.top(); y <= searched.bottom(); ++y)
            for (int x = searched.left(); x <= searched.right(); ++x)
                if (grab.pixelColor(x, y) == Look::progressBlue)
                    border |= QRect(x, y, 1, 1);
        TestHarness::grab(&publish.stage.window, "cover-picker-thumb");
        const QString seen = QStringLiteral("thumb border at %1,%2 %3x%4, slider at %5,%6 %7x%8")
                                 .arg(border.x())
                                 .arg(border.y())
                                 .arg(border.width())
                                 .arg(border.height())
                                 .arg(sliderBox.x())
                                 .arg(sliderBox.y())
                                 .arg(sliderBox.width())
                                 .arg(sliderBox.height());
        // 36x64 at 61 points wide: 108 points tall, border included.
        QVERIFY2(border.size() == QSize(61, 108), qPrintable(seen));
        const double centre = double(slider->value()) / double(picker->frames().size() - 1) * slider->width();
        const double left = qBound(0.0, centre - 30.5, double(slider->width() - 61));
        QVERIFY2(qAbs(border.left() - (sliderBox.left() + left)) <= 1, qPrintable(seen));
        QVERIFY2(qAbs(border.center().y() - sliderBox.center().y()) <= 1, qPrintable(seen));
        // Inside the border, the chosen frame's picture.
        const QImage frame = picker->frames().at(2);
        const QPoint inside = border.center();
        const QColor drawn = grab.pixelColor(inside);
        const QColor expected = frame.pixelColor(frame.width() * (inside.x() - border.left()) / border.width(),
                                                 frame.height() * (inside.y() - border.top()) / border.height());
        QVERIFY2(qAbs(drawn.red() - expected.red()) + qAbs(drawn.green() - expected.green())
                         + qAbs(drawn.blue() - expected.blue())
                     < 60,
                 qPrintable(seen));
    }

    // The frames come from the pool: the picker opens at once with an empty strip that fills as
    // they arrive, takes taps meanwhile, and "确定" waits only for the chosen frame.
    void theStripFillsWhileTheScreenAnswers()
    {
        PublishStage publish;
        const QImage before = publish.screen->cover();
        FrameGate gate;
        QVERIFY(publish.stage.driver.tap("cutImage"));
        publish.stage.window.finishTransition();
        QCoreApplication::processEvents();
        CoverPickerViewController* picker = nullptr;
        for (auto* open : publish.stage.window.findChildren<CoverPickerViewController*>())
            if (open->isVisible())
                picker = open;
        QVERIFY(picker);
        QVERIFY(until([picker]() { return !picker->frameTimes().isEmpty(); }));
        const int count = int(picker->frameTimes().size());
        // A frame for each 50 points of the screen's width, the last one cut by its edge.
        QCOMPARE(count, int(std::ceil(DeviceProfile::screenSize().width() / 50.0)));
        QCOMPARE(picker->framesPending(), count);
        auto shows = [picker](int index) {
            auto* cell = picker->findChild<CoverFrameCollectionViewCell*>(QString("frameCell%1").arg(index));
            return cell && !cell->imageView()->pixmap().isNull();
        };
        QVERIFY(!shows(0));
        // The loading sign lies over the black crop window until the first frame is in.
        QWidget* crop = picker->cropArea();
        const QPoint cropCentre = crop->mapTo(&publish.stage.window, crop->rect().center());
        auto signAtCrop = [&]() {
            QWidget* seen = publish.stage.window.childAt(cropCentre);
            return seen
                && (qobject_cast<PageLoadingView*>(seen) || qobject_cast<PageLoadingView*>(seen->parentWidget()));
        };
        QVERIFY(signAtCrop());

        // The third frame is chosen while nothing has come; confirming waits for it.
        QVERIFY(publish.stage.driver.tap(picker->findChild<QWidget*>("frameCell2"), QPoint(25, 2)));
        QCOMPARE(picker->selectedFrame(), 2);
        QCOMPARE(picker->slider()->value(), 2);
        QVERIFY(publish.stage.driver.tap("confirmButton"));
        QVERIFY(picker->isVisible());

        // Other frames fill the strip and close nothing.
        // In time order, so that however few workers the pool has, the next one is being read.
        for (int index : {0, 1}) {
            gate.let(picker->frameTimes().at(index));
            QVERIFY(until([&]() { return shows(index); }));
            // The first frame in takes the sign away.
            QVERIFY(!signAtCrop());
            QVERIFY(!LoadingOverlays::pageLoading());
        }
        QVERIFY(!shows(2));
        QCOMPARE(picker->framesPending(), count - 2);
        QVERIFY(picker->isVisible());
        QCOMPARE(publish.screen->cover(), before);

        // The chosen one comes: the picker hands its square back and closes.
        const double third = picker->frameTimes().at(2);
        gate.let(third);
        QVERIFY(until([&]() { return publish.screen->cover() != before; }));
        const QImage frame = gate.frameRead(third);
        QVERIFY(!frame.isNull());
        QCOMPARE(publish.screen->cover(), ClipFrames::squareAt(frame, 0, 1));
        gate.letAll();
        publish.stage.window.finishTransition();
        publish.stage.settle();
    }

    // The clip is opened on the pool too: the picker shows its buttons at once and answers them
    // before it knows the clip. "取消" closes it; "确定" waits and hands back the first frame.
    void thePickerAnswersBeforeItsClipIsRead_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("cancel") << "cancelButton";
        QTest::newRow("confirm") << "confirmButton";
    }
    void thePickerAnswersBeforeItsClipIsRead()
    {
        QFETCH(QString, button);
        PublishStage publish;
        const QImage before = publish.screen->cover();
        HeldClipReads held;
        QVERIFY(publish.stage.driver.tap("cutImage"));
        publish.stage.window.finishTransition();
        QVERIFY(until([&held]() { return held.holding(); }));
        QPointer<CoverPickerViewController> picker = publish.stage.window.findChild<CoverPickerViewController*>();
        QVERIFY(picker && picker->isVisible());
        QVERIFY(picker->frameTimes().isEmpty());
        QVERIFY(!picker->findChild<QWidget*>("collectionView"));
        QVERIFY(!picker->cropArea()->isVisible());

        QVERIFY(publish.stage.driver.tap(button));
        publish.stage.window.finishTransition();
        const bool confirming = button == "confirmButton";
        QCOMPARE(picker->isVisible(), confirming);
        held.letGo();
        publish.stage.settle();
        publish.stage.settle();
        publish.stage.window.finishTransition();
        QVERIFY(!picker || !picker->isVisible());
        const QImage first = ClipFrames::frameAt(QUrl(publish.screen->request().videoUrl).toLocalFile(), 0);
        QCOMPARE(publish.screen->cover(), confirming ? ClipFrames::squareAt(first, 0, 1) : before);
    }

    // The crop window, its hint, the strip and the slider over it lie inside the window at both
    // phone sizes, for upright and lying clips alike (the grab checks the screen).
    void fitsTheWindow_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("clip");
        for (const QSize screen : {QSize(375, 667), QSize(320, 480)})
            for (const QSize clip : {QSize(720, 1280), QSize(1280, 720)})
                QTest::addRow("%dx%d, %dx%d clip", screen.width(), screen.height(), clip.width(), clip.height())
                    << screen << clip;
    }
    void fitsTheWindow()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, clip);
        TestPatternClip pattern;
        pattern.uprightSize = clip;
        pattern.seconds = 1;
        pattern.framesPerSecond = 5;
        PublishStage::Options options;
        options.clip = pattern;
        options.screenSize = screen;
        PublishStage publish(options);
        CoverPickerViewController* picker = openPicker(publish);
        QVERIFY(picker);
        const QRect window = publish.stage.window.rect();
        for (const char* name : {"scrollView", "tipsLabel", "collectionView", "coverSlider", "confirmButton"}) {
            auto* part = picker->findChild<QWidget*>(name);
            QVERIFY2(part, name);
            const QRect onWindow(part->mapTo(&publish.stage.window, QPoint(0, 0)), part->size());
            QVERIFY2(window.contains(onWindow), name);
        }
        QWidget* crop = picker->cropArea();
        QCOMPARE(crop->width(), crop->height());
        // The thumb shows whole, its blue border on all four sides, an upright frame's too.
        CoverSlider* slider = picker->slider();
        const int thumbHeight = CoverSlider::thumbHeight(clip);
        QVERIFY(until([picker]() { return picker->framesPending() == 0; }));
        const QImage seen = publish.stage.window.grab().toImage();
        const int thumbTop =
            slider->mapTo(&publish.stage.window, QPoint(0, 0)).y() + (slider->height() - thumbHeight) / 2;
        for (int y : {thumbTop + 1, thumbTop + thumbHeight - 2}) {
            const QColor edge =
                seen.pixelColor(30 * seen.width() / window.width(), y * seen.height() / window.height());
            QVERIFY2(edge.blue() > 180 && edge.red() < 80, qPrintable(QString("%1 at %2").arg(edge.name()).arg(y)));
        }
        // The strip's last frame is there to tap.
        const int last = int(picker->frames().size()) - 1;
        QVERIFY(
            publish.stage.driver.tap(picker->findChild<QWidget*>(QString("frameCell%1").arg(last)), QPoint(10, 10)));
        QCOMPARE(picker->selectedFrame(), last);
        TestHarness::grab(&publish.stage.window,
                          QString("cover-picker-%1x%2-clip-%3x%4")
                              .arg(screen.width())
                              .arg(screen.height())
                              .arg(clip.width())
                              .arg(clip.height()));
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
        const QImage expected = picker->frames().constFirst().copy(200, 0, 720, 720);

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
