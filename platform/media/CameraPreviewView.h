#pragma once

#include <QImage>
#include <QWidget>

// Shows camera pictures filling the view: scaled to cover it and cropped at the centre, as an
// aspect-fill preview layer does. It takes no touches.
class CameraPreviewView : public QWidget {
public:
    explicit CameraPreviewView(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};
