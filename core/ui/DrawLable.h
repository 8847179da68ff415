#pragma once

#include <QLabel>

// A label that draws its text red ("#fe6262") with a white outline of 2 points.
class DrawLable : public QLabel {
    Q_OBJECT
public:
    explicit DrawLable(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
