#pragma once

#include "platform/ui/AlertCenter.h"

#include <QWidget>

class QPushButton;

// The box of one alert: bold title, message, a row of buttons (side by side when there are
// two, stacked otherwise), 270 points wide like the phone's.
class AlertView : public QWidget {
    Q_OBJECT
public:
    static constexpr int boxWidth = 270;

    explicit AlertView(const AlertSpec& alert, QWidget* parent = nullptr);
    QPushButton* button(int index) const { return buttons_.value(index); }

Q_SIGNALS:
    void buttonPressed(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Keys typed while it is up: Return presses the last button, Escape the first, the rest go
    // nowhere.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<QPushButton*> buttons_;
    QList<QRect> separators_;
};
