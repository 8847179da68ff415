#pragma once

#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/ViewController.h"

#include <QImage>
#include <QList>
#include <memory>

namespace Ui {
class CoverPickerViewController;
}
class CollectionView;
class CoverSlider;
class QScrollArea;

// The cover picker, presented over the publish screen: a strip of frames read at equal steps
// of the clip, a slider over the strip whose thumb is the chosen frame, and a square window in
// which the chosen frame scrolls. "确定" posts the square as "updateCutImage"; "取消" posts
// nothing.
class CoverPickerViewController : public ViewController, public CollectionViewDataSource {
    Q_OBJECT
public:
    explicit CoverPickerViewController(const QString& videoUrl, QWidget* parent = nullptr);
    ~CoverPickerViewController() override;

    const QList<QImage>& frames() const { return frames_; }
    const QList<double>& frameTimes() const { return times_; }
    int selectedFrame() const { return selected_; }
    QScrollArea* cropArea() const;
    CoverSlider* slider() const { return slider_; }
    // The square the crop window shows now.
    QImage croppedCover() const;
    void selectFrame(int index);

    int numberOfItems(CollectionView& view, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    QSizeF sizeForItem(CollectionView& view, const IndexPath& path) override;
    void didSelectItem(CollectionView& view, const IndexPath& path) override;

protected:
    void viewDidLoad() override;

private:
    void readFrames();
    void layoutCropArea(int w);
    void buildStrip(int w);
    void createSlider(int stripTop, int w);
    void clickDismiss(int tag);

    std::unique_ptr<Ui::CoverPickerViewController> ui_;
    QString videoUrl_;
    QList<QImage> frames_;
    QList<double> times_;
    int selected_ = 0;
    CollectionView* strip_ = nullptr;
    CoverSlider* slider_ = nullptr;
};
