#pragma once

#include <QList>
#include <QWidget>

class QLabel;

// The bar under the camera preview: one stretch per recorded segment with a 1-point gap
// between them, a marker at the current end, and a black mark at the 3-second minimum. The
// recording screen keeps it in step with the segments.
class RecordingProgressBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 5;
    static constexpr int markerWidth = 2;
    static QColor normalColor();
    static QColor deleteColor();

    // A bar as wide as the screen, at (0, 0).
    static RecordingProgressBar* getInstance(QWidget* parent = nullptr);
    RecordingProgressBar(const QRect& frame, QWidget* parent = nullptr);

    void addSegment();
    void setLastSegmentWidth(double width);
    // 0: normal colour, marker shown; 1: the delete colour, marker hidden; other values nothing.
    void setLastSegmentStyle(int style);
    void removeLastSegment();

    QWidget* minimumMark() const { return minimumMark_; }
    const QList<QWidget*>& segmentViews() const { return segmentViews_; }
    QLabel* endMarker() const { return endMarker_; }

private:
    void refreshIndicator();
    static void paint(QWidget* view, const QColor& color);

    QWidget* track_ = nullptr;
    QWidget* minimumMark_ = nullptr;
    QLabel* endMarker_ = nullptr;
    QList<QWidget*> segmentViews_;
};
