/*
 * Paints the label's text as a path, so that it can be both outlined and filled.
 */
#include "core/ui/OutlinedLabel.h"

#include "core/ui/Look.h"
#include "helpers/ColorCommon.h"

#include <QPainter>
#include <QPainterPath>

OutlinedLabel::OutlinedLabel(QWidget* parent) : QLabel(parent)
{
    Look::setTextColor(this, Look::coral);
}

void OutlinedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(font());
    const qreal textWidth = metrics.horizontalAdvance(text());
    qreal x = 0;
    // Text wider than the label gets a negative x here: 120 in 100 starts at -10 and is cut on
    // both sides.
    if (alignment() & Qt::AlignHCenter)
        x = (width() - textWidth) / 2;
    else if (alignment() & Qt::AlignRight)
        x = width() - textWidth;
    // With height 30, line height 20 and ascent 16 the baseline is 5 + 16 = 21.
    const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    QPainterPath path;
    path.addText(QPointF(x, baseline), font(), text());
    // The outline first, then the fill over it.
    painter.strokePath(path, QPen(colorWithHexColor("#ffffff"), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Covers the inner half of the outline, which straddles the letter edges.
    painter.fillPath(path, Look::coral);
}
