#include "recording/DeleteSegmentButton.h"
#include "recording/RecordingProgressBar.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QTest>

// The bar's stretches and marker, and the delete button's styles.
class ProgressBarTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theMarkerFollowsTheLastStretchAndStaysOnTheBar()
    {
        TestHarness harness;
        RecordingProgressBar bar(QRect(0, 0, 375, 5));
        // Nothing happens on a bar without stretches.
        bar.setLastSegmentWidth(100);
        bar.setLastSegmentStyle(1);
        bar.removeLastSegment();
        QVERIFY(bar.segmentViews().isEmpty());
        // The marker lies whole on the bar, at its start while there is no stretch.
        QCOMPARE(bar.endMarker()->x(), 0);
        QCOMPARE(bar.minimumMark()->geometry(), QRect(75, 0, 1, 5));

        bar.addSegment();
        QCOMPARE(bar.segmentViews().first()->x(), 0);
        bar.setLastSegmentWidth(100);
        QCOMPARE(bar.endMarker()->x(), 99);
        bar.addSegment();
        QCOMPARE(bar.segmentViews().first()->width(), 99);
        QCOMPARE(bar.segmentViews().last()->x(), 100);
        // A stretch a hair beyond the bar keeps the marker at the bar's end.
        bar.setLastSegmentWidth(400);
        QCOMPARE(bar.endMarker()->x(), 375 - 2);
        bar.removeLastSegment();
        QCOMPARE(bar.segmentViews().first()->width(), 99);
        QCOMPARE(bar.endMarker()->x(), 98);
        QVERIFY(!bar.endMarker()->isHidden());
    }

    void theDeleteButtonShowsItsStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("background");
        QTest::newRow("armed") << 0 << true << "1.5vlajitonglanbaise.svg"
                               << "#00a0e9";
        QTest::newRow("normal") << 1 << true << "1.5vlajitonglan.svg"
                                << "#dfdfdf";
        QTest::newRow("disabled") << 2 << false << "1.5vlajitonghui.svg"
                                  << "#dfdfdf";
    }
    void theDeleteButtonShowsItsStyle()
    {
        QFETCH(int, style);
        QFETCH(bool, enabled);
        QFETCH(QString, image);
        QFETCH(QString, background);
        TestHarness harness;
        DeleteSegmentButton* button = DeleteSegmentButton::getInstance();
        QCOMPARE(button->size(), QSize(47, 47));
        button->setButtonStyle(style);
        QCOMPARE(button->isEnabled(), enabled);
        QCOMPARE(button->imageName(), image);
        QCOMPARE(button->backgroundHex(), background);
        // Storing a style alone keeps the look.
        button->setStyleValue(style == 2 ? 1 : 2);
        QCOMPARE(button->imageName(), image);
        QCOMPARE(button->isEnabled(), enabled);
        delete button;
    }
};

LUMEKO_TEST(ProgressBarTest)
#include "ProgressBarTest.moc"
