#pragma once

#include "platform/ui/ViewController.h"

#include <QImage>
#include <QList>

class CoverSlider;
class QLabel;
class QScrollArea;

// The cover picker, presented over the publish screen: a strip of frames read at equal steps
// of the clip, a slider over the strip whose thumb is the chosen frame, and a square window in
// which the chosen frame scrolls. "确定" posts the square as "updateCutImage"; "取消" posts
// nothing.
class CoverPickerViewController : public ViewController {
    Q_OBJECT
public:
    explicit CoverPickerViewController(const QString& videoUrl, QWidget* parent = nullptr);

    const QList<QImage>& frames() const { return frames_; }
    const QList<double>& frameTimes() const { return times_; }
    int selectedFrame() const { return selected_; }
    QScrollArea* cropArea() const { return cropArea_; }
    CoverSlider* slider() const { return slider_; }
    // The square the crop window shows now.
    QImage croppedCover() const;
    void selectFrame(int index);

protected:
    void viewDidLoad() override;

private:
    void readFrames();
    void buildCropArea(int w);
    void buildStrip(int w);
    void finish(bool confirmed);

    QString videoUrl_;
    QList<QImage> frames_;
    QList<double> times_;
    int selected_ = 0;
    QScrollArea* cropArea_ = nullptr;
    QLabel* cropImage_ = nullptr;
    CoverSlider* slider_ = nullptr;
    QWidget* strip_ = nullptr;
};
