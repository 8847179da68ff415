#pragma once

#include <QLabel>

// A picture view that draws its pixmap (set directly or by the ImageLoader) to fill its frame
// in one of the content modes of an image view, over its background colour.
class ImageView : public QLabel {
    Q_OBJECT
public:
    enum class ContentMode { ScaleToFill, AspectFit, AspectFill };

    explicit ImageView(QWidget* parent = nullptr, ContentMode mode = ContentMode::ScaleToFill);

    ContentMode contentMode() const { return mode_; }
    void setContentMode(ContentMode mode);
    void setBackgroundColor(const QColor& color);
    // Clips the drawing to a circle or rounded rectangle of that radius (0: none).
    void setCornerRadius(qreal radius);
    qreal cornerRadius() const { return radius_; }

    // Where the picture lands inside the view for the current mode.
    QRectF pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ContentMode mode_;
    QColor background_{Qt::transparent};
    qreal radius_ = 0;
};
