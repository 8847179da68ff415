/*
 * Lays out one banner: a picture stretched over the whole cell with two bold captions near its
 * lower edge. The carousel fills in picture and texts, and calls configure once per cell.
 */
#include "feeds/BannerCollectionViewCell.h"

#include "core/ui/Look.h"

namespace {
QLabel* captionLabel(QWidget* parent, const QString& name, qreal pixelSize)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QFont font = Look::systemFont(pixelSize);
    font.setBold(true);
    label->setFont(font);
    Look::setTextColor(label, Look::offWhite);
    return label;
}
}

BannerCollectionViewCell::BannerCollectionViewCell(const QString& identifier, QWidget* parent)
    : CollectionViewCell(identifier, parent)
{
    imageView_ = new QLabel(this);
    imageView_->setObjectName("imageView");
    imageView_->setScaledContents(true);
    // Children of the picture, so they are drawn over it and placed in its coordinates.
    labelOne_ = captionLabel(imageView_, "labelOne", 22);
    labelTwo_ = captionLabel(imageView_, "labelTwo", 10);
}

void BannerCollectionViewCell::configure(qreal titleLabelHeight, const QColor& titleLabelBackground)
{
    titleLabelHeight_ = titleLabelHeight;
    titleLabelBackground_ = titleLabelBackground;
    // Tells the carousel to skip configure when the cell is reused.
    hasConfigured_ = true;
}

void BannerCollectionViewCell::resizeEvent(QResizeEvent* event)
{
    CollectionViewCell::resizeEvent(event);
    const int w = width();
    const int h = height();
    imageView_->setGeometry(rect());
    // Measured from the bottom: in a cell 200 high the first caption spans 128 to 150, the second
    // 160 to 170.
    labelOne_->setGeometry(12, h - 72, w - 24, 22);
    labelTwo_->setGeometry(12, h - 40, w - 24, 10);
}
