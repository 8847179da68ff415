/*
 * Covers its parent with the splash picture, a countdown icon and a skip button. The owner
 * supplies the picture through setPicture() and starts the countdown itself; tick() then lowers
 * the counter, swaps the icon and, at zero, calls the ended callback. The skip button runs a
 * callback of its own and leaves the timer alone.
 */
#include "core/shell/SplashView.h"

#include "core/ui/Look.h"
#include "platform/foundation/TimerSource.h"
#include "platform/ui/ImageAssets.h"

#include <QLabel>
#include <QPushButton>

namespace {
QPushButton* pictureButton(QWidget* parent, const QString& name, const QString& picture, const QRect& frame)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    Look::setTransparentButton(button);
    button->setIcon(ImageAssets::named(picture));
    button->setIconSize(frame.size());
    button->setGeometry(frame);
    return button;
}
}

SplashView::SplashView(QWidget* parent) : QWidget(parent)
{
    setObjectName("currentBackView");
    // The parent must not be null. Its size is taken once, and the frames below are worked out
    // from it.
    setGeometry(parent->rect());
    const int w = width();
    const int h = height();

    currentImageView_ = new QLabel(this);
    currentImageView_->setObjectName("currentImageView");
    currentImageView_->setScaledContents(true);
    // Covers the tabs while the picture is on its way.
    currentImageView_->setAutoFillBackground(true);
    currentImageView_->setGeometry(rect());

    delayButton_ = pictureButton(currentImageView_, "delayButton", "delay_3", QRect(w - 50, 20, 30, 30));
    skipButton_ = pictureButton(currentImageView_, "skipButton", "dianjitiaoguo", QRect(w - 90, h - 45, 70, 25));
    skipButton_->setCursor(Qt::PointingHandCursor);
    connect(skipButton_, &QPushButton::clicked, this, [this]() {
        if (skipped_)
            skipped_();
    });
    timer_ = new TimerSource(tickMs, this);
}

SplashView::~SplashView() = default;

void SplashView::setPicture(const QPixmap& picture)
{
    currentImageView_->setAutoFillBackground(false);
    currentImageView_->setPixmap(picture);
}

void SplashView::startCountdown(std::function<void()> ended)
{
    ended_ = std::move(ended);
    timer_->start([this]() { tick(); }, true);
}

void SplashView::tick()
{
    --counter_;
    if (counter_ <= 0)
        timer_->cancel();
    // With the counter at 2, one tick shows "delay_1" and the next cancels the timer and asks for
    // "delay_0".
    delayButton_->setIcon(ImageAssets::named(QStringLiteral("delay_%1").arg(counter_)));
    if (counter_ <= 0 && ended_) {
        // Emptied before the call, so the callback runs once even if it leads back into tick().
        auto ended = std::exchange(ended_, {});
        ended();
    }
}
