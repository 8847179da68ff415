#pragma once

#include <QLabel>

// A label that draws its text red ("#fe6262") with a white outline of 2 points.
class OutlinedLabel : public QLabel {
    Q_OBJECT
public:
    explicit OutlinedLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
