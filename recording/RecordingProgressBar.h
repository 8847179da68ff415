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

    void addProgressView();
    void setLastProgressToWidth(double width);
    // 0: normal colour, marker shown; 1: the delete colour, marker hidden; other values nothing.
    void setLastProgressToStyle(int style);
    void deleteLastProgress();

    QWidget* intervalView() const { return intervalView_; }
    const QList<QWidget*>& progressViews() const { return progressViewArray_; }
    QLabel* progressIndicator() const { return progressIndicator_; }

private:
    void refreshIndicator();
    static void paint(QWidget* view, const QColor& color);

    QWidget* barView_ = nullptr;
    QWidget* intervalView_ = nullptr;
    QLabel* progressIndicator_ = nullptr;
    QList<QWidget*> progressViewArray_;
};
