/*
 * Swaps the button's title for a turning picture and disables the button until hideLoading. Pair
 * the calls: showLoading saves the title it finds, which is empty while loading.
 */
#include "core/ui/SLButton.h"

#include "platform/ui/ImageAssets.h"
#include "platform/ui/RotatingImageView.h"

#include <cmath>

SLButton::SLButton(QWidget* parent) : QPushButton(parent) {}

void SLButton::showLoading()
{
    isLoading_ = true;
    currentText_ = text();
    setEnabled(false);
    setText(QString());
    delete imgGear1_.data();
    imgGear1_ = new RotatingImageView(ImageAssets::named(QStringLiteral("关注.png")), this);
    imgGear1_->setObjectName("imgGear1");
    const double side = 13.5;
    // On a 100 x 30 button the mark lands at 43, 8 and is 14 x 14, since lround takes 13.5 up.
    imgGear1_->setGeometry(int(std::lround((width() - side) / 2)), int(std::lround((height() - side) / 2)),
                           int(std::lround(side)), int(std::lround(side)));
    imgGear1_->show();
    imgGear1_->startRotating(turnMs, turns);
}

void SLButton::hideLoading(bool restore)
{
    delete imgGear1_.data();
    isLoading_ = false;
    setEnabled(true);
    if (restore)
        setText(currentText_);
}
