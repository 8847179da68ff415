/*
 * Shows a person with a round avatar kept at the cell's right edge.
 */
#include "people/PersonInfoCell.h"

#include "categories/ColorCommon.h"
#include "ui_PersonInfoCell.h"

#include <QPainter>
#include <QPainterPath>

PersonInfoCell::PersonInfoCell(const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(reuseIdentifier, parent), ui_(new Ui::PersonInfoCell)
{
    ui_->setupUi(this);
    setBackgroundColor(colorWithHexColor("#fdfdfd"));
}

PersonInfoCell::~PersonInfoCell()
{
    // Frees only the struct of pointers; the widgets themselves are children of the cell and go
    // with it.
    delete ui_;
}

QLabel* PersonInfoCell::iconImage() const
{
    return ui_->iconImage;
}

QLabel* PersonInfoCell::nicktName() const
{
    return ui_->nicktName;
}

void PersonInfoCell::setAvatar(const QImage& image)
{
    avatar_ = image;
    const int side = ui_->iconImage->width();
    QPixmap round(side, side);
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, side, side));
    painter.setClipPath(circle);
    // The image is stretched to the square, so one that isn't square gets distorted.
    painter.drawImage(QRect(0, 0, side, side), image);
    painter.end();
    ui_->iconImage->setPixmap(round);
}

void PersonInfoCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    // A cell 375 wide and 90 high with a 60 by 60 icon puts it at x = 300, y = 15.
    ui_->iconImage->move(width() - 15 - ui_->iconImage->width(), (height() - ui_->iconImage->height()) / 2);
}
