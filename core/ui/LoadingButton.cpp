/*
 * Swaps a button's title for a small turning picture while work runs, and back afterwards.
 */
#include "core/ui/LoadingButton.h"

#include "platform/ui/ImageAssets.h"
#include "platform/ui/RotatingImageView.h"

#include <cmath>

LoadingButton::LoadingButton(QWidget* parent) : QPushButton(parent) {}

void LoadingButton::startLoading()
{
    isLoading_ = true;
    // Saved before the title is emptied below, since stopLoading puts this copy back.
    currentText_ = text();
    setEnabled(false);
    setText(QString());
    delete gearView_.data();
    gearView_ = new RotatingImageView(ImageAssets::named(QStringLiteral("关注.png")), this);
    gearView_->setObjectName("gearView");
    const double side = 13.5;
    // In a button 60 wide the picture starts at (60 - 13.5) / 2 = 23.25, rounded to 23, and its
    // side of 13.5 rounds to 14.
    gearView_->setGeometry(int(std::lround((width() - side) / 2)), int(std::lround((height() - side) / 2)),
                           int(std::lround(side)), int(std::lround(side)));
    gearView_->show();
    gearView_->startRotating(turnMs, turns);
}

void LoadingButton::stopLoading(bool restore)
{
    delete gearView_.data();
    isLoading_ = false;
    setEnabled(true);
    if (restore)
        setText(currentText_);
}
