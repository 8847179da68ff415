#pragma once

#include <QList>
#include <QWidget>

class DeleteSegmentButton;
class PaintedButton;

// The panel under the progress bar: the three mode buttons with the dot under the chosen one,
// the record button, the album button, and on either side of the record button the delete and
// next buttons. Sizes follow the screen: a big screen is at least 568 points high.
class RecordingBottomPanel : public QWidget {
    Q_OBJECT
public:
    RecordingBottomPanel(QSize screen, int previewSide, QWidget* parent = nullptr);

    const QList<PaintedButton*>& modeButtons() const { return modeButtons_; }
    QWidget* modeDot() const { return modeDot_; }
    PaintedButton* recordButton() const { return recordButton_; }
    PaintedButton* albumButton() const { return albumButton_; }
    DeleteSegmentButton* deleteButton() const { return deleteButton_; }
    PaintedButton* nextButton() const { return nextButton_; }

    // The tapped mode becomes selected (17 points), the others not (15 points); the dot
    // follows.
    void selectMode(int type);
    void setModesHidden(bool hidden);
    // The album button with its title colour: Look::blue usable, Look::hairline not.
    void setAlbumEnabled(bool enabled);

private:
    void buildModeButtons(bool big);
    void buildRecordButtons(bool big, int screenHeight);
    void placeDot(const PaintedButton* under);

    QList<PaintedButton*> modeButtons_;
    QWidget* modeDot_ = nullptr;
    PaintedButton* recordButton_ = nullptr;
    PaintedButton* albumButton_ = nullptr;
    DeleteSegmentButton* deleteButton_ = nullptr;
    PaintedButton* nextButton_ = nullptr;
};
