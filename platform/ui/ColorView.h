#pragma once

#include <QColor>
#include <QWidget>

// A plain view that paints its background colour itself, so a see-through colour (a dimming
// layer) blends with what lies under it.
class ColorView : public QWidget {
    Q_OBJECT
public:
    explicit ColorView(QWidget* parent = nullptr, const QColor& color = Qt::transparent);

    QColor backgroundColor() const { return color_; }
    void setBackgroundColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};
