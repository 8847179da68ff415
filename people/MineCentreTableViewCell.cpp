/*
 * Lays out one row and turns a count text into its badge. setCount() applies the style, then shows
 * what badgeText() returns or hides the label when that is empty. Positions that depend on the
 * row's width are set in resizeEvent().
 */
#include "people/MineCentreTableViewCell.h"

#include "core/ui/Look.h"
#include "platform/ui/ImageAssets.h"

MineCentreTableViewCell::MineCentreTableViewCell(const QString& identifier, QWidget* parent)
    : TableViewCell(identifier, parent)
{
    setObjectName("MineCentreTableViewCell");
    icon_ = Look::picture(this, "mineCellHeaderImgView", QRect(12, 12, 21, 21));
    title_ = Look::label(this, "mineTitleLabel", QRectF(45, 12, 200, 21), Look::ink, 14);
    count_ = Look::label(this, "mineCountLabel", QRectF(0, 12, 30, 20), Qt::white, 11, Qt::AlignCenter);
    setCount(QStringLiteral("0"));
    arrow_ = Look::picture(this, "enterImgView", QRect(0, 0, 8, 14));
    arrow_->setPixmap(ImageAssets::svg("1.5vxiayiyeda.svg", arrow_->size()));
}

QString MineCentreTableViewCell::badgeText(const QString& count)
{
    // toInt() gives 0 for text that is not a number, so such a count shows no badge either.
    const int value = count.toInt();
    if (value == 0 || count == QLatin1String("-1"))
        return {};
    return value < 100 ? count : QStringLiteral("...");
}

void MineCentreTableViewCell::setCount(const QString& count, CountStyle style)
{
    // style_ already starts as Badge, so styled_ is what makes the constructor's first call apply
    // the colours.
    if (style != style_ || !styled_) {
        const bool badge = style == CountStyle::Badge;
        Look::setPanel(count_, badge ? Look::coral : QColor(Qt::transparent), badge ? 10 : 9);
        Look::setTextColor(count_, badge ? QColor(Qt::white) : Look::slate);
        style_ = style;
        styled_ = true;
    }
    const QString text = badgeText(count);
    count_->setText(text);
    count_->setVisible(!text.isEmpty());
}

void MineCentreTableViewCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    // In a row 375 wide the arrow lands at 352 and the badge at 314.
    arrow_->move(width() - 15 - arrow_->width(), (height() - arrow_->height()) / 2);
    // The badge sits just left of the arrow.
    count_->move(arrow_->x() - 8 - count_->width(), count_->y());
}
