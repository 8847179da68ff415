#pragma once

#include <QWidget>

class PaintedButton;
class QLabel;

// The white top of the recording screen: the close button, the recorded time, the flash and
// the camera switch.
class RecordingTopBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 64;

    explicit RecordingTopBar(int screenWidth, QWidget* parent = nullptr);

    PaintedButton* closeButton() const { return closeButton_; }
    QLabel* timeLabel() const { return timeLabel_; }
    PaintedButton* switchButton() const { return switchButton_; }
    PaintedButton* flashButton() const { return flashButton_; }
    // The close, flash and switch buttons go while a segment records.
    void setButtonsHidden(bool hidden);

private:
    PaintedButton* iconButton(const QString& name, const QRect& frame, const QString& image);

    PaintedButton* closeButton_;
    QLabel* timeLabel_;
    PaintedButton* switchButton_;
    PaintedButton* flashButton_;
};
