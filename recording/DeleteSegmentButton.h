#pragma once

#include "recording/PaintedButton.h"

// The button that deletes the last segment in two taps. Its style value: 0 armed (the next tap
// deletes), 1 normal, 2 disabled. setStyleValue only stores the value; setButtonStyle also
// changes the look.
class DeleteSegmentButton : public PaintedButton {
    Q_OBJECT
public:
    enum Style { Armed = 0, Normal = 1, Disabled = 2 };

    // 47 x 47 points on screens at least 568 high, 37 x 37 below.
    static DeleteSegmentButton* getInstance(QWidget* parent = nullptr);
    explicit DeleteSegmentButton(QWidget* parent = nullptr);

    int styleValue() const { return style_; }
    void setStyleValue(int style) { style_ = style; }
    void setButtonStyle(int style);

private:
    int style_ = Normal;
};
