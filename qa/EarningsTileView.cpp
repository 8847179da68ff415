/*
 * Shows an icon, an amount and a title stacked around the tile's middle, with the amount at zero
 * from construction.
 */
#include "qa/EarningsTileView.h"

#include "core/ui/Look.h"

#include <QLabel>

EarningsTileView::EarningsTileView(const QString& icon, const QString& title, QWidget* parent)
    : QWidget(parent), icon_(new QLabel(this)),
      amount_(Look::label(this, "wealthLabel", {}, Look::ink, 30, Qt::AlignCenter)),
      title_(Look::label(this, "titleLabel", {}, Look::slate, 15, Qt::AlignCenter))
{
    setObjectName("WealthBackView");
    Look::setPanel(this, Qt::white);
    icon_->setObjectName("wealthImgView");
    icon_->setScaledContents(true);
    Look::setPicture(icon_, icon);
    amount_->setText(amountText(QStringLiteral("0")));
    title_->setText(title);
}

// Divides by 100 and keeps two decimals: "12345" gives "￥ 123.45". Text that is not a number
// converts to 0 and shows "￥ 0.00".
QString EarningsTileView::amountText(const QString& fen)
{
    return QStringLiteral("￥ %1").arg(fen.toDouble() / 100, 0, 'f', 2);
}

void EarningsTileView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Offsets count from the middle: at height 160 the icon spans 10 to 50, the amount 60 to 100
    // and the title 106 to 128. Below 140 the icon's top is cut off.
    const int middle = height() / 2;
    icon_->setGeometry((width() - 40) / 2, middle - 70, 40, 40);
    amount_->setGeometry(0, middle - 20, width(), 40);
    title_->setGeometry(0, middle + 26, width(), 22);
}
