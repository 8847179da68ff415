/*
 * Draws a centred row of dots and turns a tap into a step of one page. Both number setters keep
 * the current index inside the page count, falling to 0 when there are no pages. Painting and tap
 * handling share dotRect(), so a tap is judged against the dots as drawn.
 */
#include "platform/ui/PageControl.h"

#include <QMouseEvent>
#include <QPainter>

PageControl::PageControl(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void PageControl::setNumberOfPages(int pages)
{
    pages_ = qMax(0, pages);
    current_ = qBound(0, current_, qMax(0, pages_ - 1));
    update();
}

void PageControl::setCurrentPage(int page)
{
    current_ = qBound(0, page, qMax(0, pages_ - 1));
    update();
}

void PageControl::setPageIndicatorTintColor(const QColor& color)
{
    dot_ = color;
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor& color)
{
    currentDot_ = color;
    update();
}

QSize PageControl::sizeForNumberOfPages(int pages)
{
    return QSize(qMax(0, pages) * dotPitch + dotPitch, 37);
}

QRectF PageControl::dotRect(int page) const
{
    // No gap follows the last dot, so the row is 9 short of pages_ pitches: 3 pages take 48 - 9 =
    // 39, and in a width of 100 the first dot starts at 30.5.
    const qreal rowWidth = pages_ * dotPitch - (dotPitch - dotSize);
    const qreal left = (width() - rowWidth) / 2 + page * dotPitch;
    return QRectF(left, (height() - dotSize) / 2.0, dotSize, dotSize);
}

void PageControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int page = 0; page < pages_; ++page) {
        painter.setBrush(page == current_ ? currentDot_ : dot_);
        painter.drawEllipse(dotRect(page));
    }
}

void PageControl::mousePressEvent(QMouseEvent* event)
{
    // An ignored press would go on to the parent, and the release would then not arrive here.
    event->accept();
}

void PageControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (pages_ < 2 || !rect().contains(event->position().toPoint()))
        return;
    const qreal currentMid = dotRect(current_).center().x();
    const int next = event->position().x() > currentMid ? current_ + 1 : current_ - 1;
    if (next < 0 || next >= pages_)
        return;
    current_ = next;
    update();
    Q_EMIT valueChanged();
}
