#pragma once

#include "platform/media/MediaInfo.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/ViewController.h"
#include "recording/CoverFrameReader.h"

#include <QImage>
#include <QList>
#include <memory>
#include <optional>

namespace Ui {
class CoverPickerViewController;
}
class ClipReader;
class CollectionView;
class CoverSlider;
class QScrollArea;

// The cover picker, presented over the publish screen: a strip of frames read at equal steps
// of the clip, a slider over the strip whose thumb is the chosen frame, and a square window in
// which the chosen frame scrolls. "确定" posts the square as "updateCutImage"; "取消" posts
// nothing. The frames are read on the pool and fill the strip as they come; "确定" waits only
// for the chosen frame.
class CoverPickerViewController : public ViewController, public CollectionViewDataSource {
    Q_OBJECT
public:
    // Posted by "确定" with the square cover.
    static inline const QString coverCutNotification = QStringLiteral("updateCutImage");

    explicit CoverPickerViewController(const QString& videoUrl, QWidget* parent = nullptr);
    ~CoverPickerViewController() override;

    // The strip's frames; a frame still being read is a null image.
    QList<QImage> frames() const;
    QList<double> frameTimes() const;
    // How many frames are still being read.
    int framesPending() const;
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
    void clipRead(const std::optional<MediaInfo>& info);
    void startReading();
    QSize cropImageSize(QSize frame) const;
    void frameArrived(int index, const CoverFrameReader::Frame& frame);
    void dropFrame(int position);
    void endLoadingSign();
    void showSelected();
    void layoutViews();
    void buildStrip(int top, int w);
    void createSlider(int stripCentre, int w);
    void clickDismiss(int tag);
    void confirm();

    std::unique_ptr<Ui::CoverPickerViewController> ui_;
    QString videoUrl_;
    QString path_;
    static int sliderHeightFor(QSize frame);

    // One per strip position; positions close up when a frame cannot be read.
    struct Slot {
        int readIndex;
        double time;
        bool ready = false;
        CoverFrameReader::Frame frame;
    };
    QList<Slot> slots_;
    // The clip's upright picture size: the strip and crop window are laid out before any frame.
    QSize frameSize_;
    int selected_ = 0;
    bool confirmWaiting_ = false;
    CollectionView* strip_ = nullptr;
    CoverSlider* slider_ = nullptr;
    ClipReader* clipReader_ = nullptr;
};
