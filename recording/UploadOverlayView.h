#pragma once

#include <QWidget>

class QLabel;

// The publish screen's upload overlay: black at 80 % over the whole screen, taking every
// touch, with the progress bar and "视频上传中...42%" along the bottom.
class UploadOverlayView : public QWidget {
    Q_OBJECT
public:
    explicit UploadOverlayView(QWidget* parent);

    void setFraction(float fraction);
    float fraction() const { return fraction_; }
    QString progressText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    float fraction_ = 0;
    QLabel* percentLabel_;
};
