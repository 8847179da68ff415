/*
 * Draws one share entry from two child labels, built once at fixed places and filled anew by each
 * call of show().
 */
#include "shared/ShareCollectionViewCell.h"

#include "core/ui/Look.h"
#include "platform/ui/ImageAssets.h"

#include <QLabel>

ShareCollectionViewCell::ShareCollectionViewCell(const QString& identifier, QWidget* parent)
    : CollectionViewCell(identifier, parent), shareImgView_(new QLabel(this))
{
    shareImgView_->setObjectName("shareImgView");
    shareImgView_->setGeometry(0, 0, 50, 50);
    shareImgView_->setScaledContents(true);
    // The label is wider than the icon but centred under it: -10 + 70 / 2 = 25 = 50 / 2.
    shareTitleLabel_ =
        Look::label(this, "shareTitleLabel", QRectF(-10, 54, 70, 16), Look::darkGrey, 12, Qt::AlignCenter);
}

void ShareCollectionViewCell::show(const QString& title, const QString& iconName)
{
    shareTitleLabel_->setText(title);
    shareImgView_->setProperty("imageName", iconName);
    shareImgView_->setPixmap(ImageAssets::svg(iconName, QSize(50, 50)));
}
