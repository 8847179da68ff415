/*
 * Sends mouse events to a progress slider and reads back its value, its callbacks and the colours
 * it paints. Most tests use a width of 210, which leaves 200 of travel beside the 10-wide thumb,
 * so the value is the thumb's left offset divided by 200. Drags and taps follow different rules: a
 * drag is held between 0 and 1, a tap is not.
 */
#include "helpers/ColorCommon.h"
#include "playback/BufferedProgressSlider.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

namespace {
// The colour drawn at x on the track's middle line.
QColor trackColour(BufferedProgressSlider& slider, int x)
{
    // grab() renders the widget even when it was never shown. Image pixels match widget
    // coordinates only at a device pixel ratio of 1.
    const QImage image = slider.grab().toImage();
    return image.pixelColor(x, slider.height() / 2);
}

// Counts the slider's callbacks. The blocks capture this object's address, so it must neither move
// nor go away while events still reach the slider.
struct Calls {
    int changed = 0, dragging = 0, finished = 0;
    void attach(BufferedProgressSlider& slider, bool withFinish = true)
    {
        slider.setValueChangeBlock([this](BufferedProgressSlider*) { ++changed; });
        slider.setDraggingSliderBlock([this](BufferedProgressSlider*) { ++dragging; });
        if (withFinish)
            slider.setFinishChangeBlock([this](BufferedProgressSlider*) { ++finished; });
    }
};
}

class BufferedProgressSliderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultsReadAsTheLook()
    {
        BufferedProgressSlider slider;
        QCOMPARE(slider.lineWidth(), 1.0);
        // The offsets expected in the tests below depend on this default.
        QCOMPARE(slider.sliderDiameter(), 10.0);
        QCOMPARE(slider.minColor(), colorWithHexColor(QStringLiteral("#00a0e9")));
        QCOMPARE(slider.middleColor(), QColor(Qt::darkGray));
        QCOMPARE(slider.sliderColor(), QColor(Qt::white));
        QCOMPARE(slider.maxColor(), QColor(Qt::white));
    }

    void drawsPlayedBufferedAndRestInOrder()
    {
        TestHarness harness;
        BufferedProgressSlider slider;
        slider.resize(210, 20);
        // Thumb and rest are both white by default; red makes them distinguishable at 105 and 150.
        slider.setMaxColor(Qt::red);
        slider.setLineWidth(3);
        slider.setValue(0.5);
        // The buffered part ends left of the thumb here, so the played colour has to win at both
        // 30 and 90.
        slider.setMiddleValue(0.3);
        QCOMPARE(slider.thumbOffset(), 100.0);
        // Played over buffered from 0 to 100, thumb 100-110, the rest from 110 to 210.
        QCOMPARE(trackColour(slider, 30), slider.minColor());
        QCOMPARE(trackColour(slider, 90), slider.minColor());
        QCOMPARE(trackColour(slider, 105), QColor(Qt::white));
        QCOMPARE(trackColour(slider, 150), QColor(Qt::red));
        // Now the thumb covers 20 to 30 and the buffered part runs on to about 100, so 10, 60 and
        // 140 fall in three different stretches.
        slider.setValue(0.1);
        slider.setMiddleValue(0.5);
        QCOMPARE(trackColour(slider, 10), slider.minColor());
        QCOMPARE(trackColour(slider, 60), slider.middleColor());
        QCOMPARE(trackColour(slider, 140), QColor(Qt::red));
        TestHarness::grab(&slider, QStringLiteral("xlslider-played-buffered"));
    }

    void dragHoldsTheEndsAndReportsEveryStep()
    {
        TestHarness harness;
        BufferedProgressSlider slider;
        slider.resize(210, 20);
        slider.show();
        Calls calls;
        calls.attach(slider);
        QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(5, 10));
        // Ten moves, from 40 to 400. The thumb reaches its end at about x = 205, yet the later
        // moves still count as dragging.
        for (int x = 40; x <= 400; x += 40)
            QTest::mouseMove(&slider, QPoint(x, 10));
        QCOMPARE(slider.value(), 1.0);
        QCOMPARE(calls.dragging, 10);
        QCOMPARE(calls.finished, 0);
        for (int x = 360; x >= -200; x -= 40)
            QTest::mouseMove(&slider, QPoint(x, 10));
        QCOMPARE(slider.value(), 0.0);
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(-200, 10));
        QCOMPARE(calls.finished, 1);
        // A lower bound only: at least one change for each dragging report, plus one more.
        QVERIFY(calls.changed >= calls.dragging + 1);
    }

    void panEndWithoutFinishReportsDraggingOnceMore()
    {
        TestHarness harness;
        BufferedProgressSlider slider;
        slider.resize(210, 20);
        slider.show();
        Calls calls;
        calls.attach(slider, false);
        QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(5, 10));
        QTest::mouseMove(&slider, QPoint(50, 10));
        QTest::mouseMove(&slider, QPoint(60, 10));
        QCOMPARE(calls.dragging, 2);
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(60, 10));
        // With no finish block set, the release is reported through the dragging block instead.
        QCOMPARE(calls.dragging, 3);
        // The thumb moves by the distance from the press, 60 - 5 = 55, and does not jump to the
        // pointer.
        QCOMPARE(slider.value(), 55.0 / 200.0);
    }

    void tapNearTheEndGoesPastOne()
    {
        TestHarness harness;
        BufferedProgressSlider slider;
        slider.resize(210, 20);
        slider.show();
        Calls calls;
        calls.attach(slider);
        QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(205, 10));
        // A tap puts the thumb's left edge at the pointer, 205 / 200 = 1.025, so readers of
        // value() must cope with more than 1.
        QCOMPARE(slider.value(), 1.025);
        QCOMPARE(slider.thumbOffset(), 205.0);
        QCOMPARE(calls.finished, 1);
        QCOMPARE(calls.dragging, 0);
    }

    // A slider no wider than its thumb has no travel: it stays at 0 instead of dividing by 0.
    void sliderWithoutTravelStaysAtZero()
    {
        TestHarness harness;
        BufferedProgressSlider slider;
        slider.resize(10, 20);
        slider.show();
        QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(5, 10));
        QCOMPARE(slider.value(), 0.0);
        // The drag is tried as well as the tap, since the two set the value by different rules.
        QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(1, 10));
        QTest::mouseMove(&slider, QPoint(9, 10));
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(9, 10));
        QCOMPARE(slider.value(), 0.0);
    }
};

LUMEKO_TEST(BufferedProgressSliderTest)
#include "BufferedProgressSliderTest.moc"
