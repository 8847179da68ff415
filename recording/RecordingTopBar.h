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

    PaintedButton* backButton() const { return backBtn_; }
    QLabel* titleLabel() const { return titleLable_; }
    PaintedButton* switchButton() const { return switchButton_; }
    PaintedButton* flashButton() const { return flashButton_; }
    // The close, flash and switch buttons go while a segment records.
    void setButtonsHidden(bool hidden);

private:
    PaintedButton* iconButton(const QString& name, const QRect& frame, const QString& image);

    PaintedButton* backBtn_;
    QLabel* titleLable_;
    PaintedButton* switchButton_;
    PaintedButton* flashButton_;
};
