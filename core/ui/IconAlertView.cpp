/*
 * Shows a layout with an icon on a dark rounded panel that it paints itself.
 */
#include "core/ui/IconAlertView.h"

#include "platform/ui/ImageAssets.h"
#include "ui_IconAlertView.h"

#include <QPainter>

IconAlertView::IconAlertView(QWidget* parent) : QWidget(parent), ui_(new Ui::IconAlertView)
{
    ui_->setupUi(this);
    const QPixmap icon = ImageAssets::svg("icon-tishi.svg");
    ui_->showAlertImgView->setPixmap(icon);
    ui_->showAlertImgView->resize(icon.size());
    // Centred with the width the layout gave at construction, keeping the layout's y: an icon 40
    // wide in a view of 200 lands at x 80.
    ui_->showAlertImgView->move((width() - icon.width()) / 2, ui_->showAlertImgView->y());
}

IconAlertView::~IconAlertView() = default;

QLabel* IconAlertView::showAlertImgView() const
{
    return ui_->showAlertImgView;
}

void IconAlertView::paintEvent(QPaintEvent*)
{
    // Black at 0.8 with corners of 3, clipped.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // An alpha of 204 is 0.8 * 255.
    painter.setBrush(QColor(0, 0, 0, 204));
    painter.drawRoundedRect(rect(), 3, 3);
}
