/*
 * Shows and hides a spinner on a rounded card that paintEvent draws. It starts hidden, and start
 * and stop keep the visibility and the animation in step.
 */
#include "core/accounts/LoginIndicatorView.h"

#include "core/ui/Look.h"
#include "platform/ui/SpinnerView.h"

#include <QPainter>

LoginIndicatorView::LoginIndicatorView(QWidget* parent) : QWidget(parent), spinner_(new SpinnerView(this))
{
    setObjectName("indicatorView");
    resize(100, 100);
    spinner_->setColors({Qt::white});
    // Centred in the 100-point card: 32 + 36 + 32.
    spinner_->setGeometry(32, 32, 36, 36);
    hide();
}

void LoginIndicatorView::start()
{
    show();
    // Siblings created after this view would otherwise cover it.
    raise();
    spinner_->startAnimation();
}

void LoginIndicatorView::stop()
{
    spinner_->stopAnimation();
    hide();
}

bool LoginIndicatorView::isAnimating() const
{
    return spinner_->isAnimating();
}

void LoginIndicatorView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Look::spinnerCard);
    painter.drawRoundedRect(rect(), 3, 3);
}
