#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>

class GiftModel;

// The square of a gift picture in the cards' strips, rounded by 3 points: white when plain,
// light grey with a thin red border when its gift is the picked one.
class GiftTileView : public QWidget {
    Q_OBJECT
public:
    static constexpr int side = 44;

    explicit GiftTileView(QWidget* parent = nullptr);

    QLabel* giftImage() const { return giftImage_; }
    // Draws the picked or plain look and loads `pictureUrl` into the picture.
    void show(const GiftModel& model, const QString& pictureUrl);

    QColor backgroundColor() const { return background_; }
    qreal borderWidth() const { return borderWidth_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* giftImage_;
    QLabel* frame_;
    QColor background_;
    qreal borderWidth_ = 0;
};
