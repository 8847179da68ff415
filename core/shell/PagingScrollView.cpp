/*
 * Drives a hidden horizontal scroll bar so that the content comes to rest on page boundaries. The
 * press records where the finger and the content were, each move sets the offset from those two
 * values, and the release picks a page. Release, arrow keys and scrollToPage() all end in
 * moveToPage(), which clamps the page and runs the one settling animation; settledOnPage() is
 * emitted only for the user's moves.
 */
#include "core/shell/PagingScrollView.h"

#include "platform/ui/ClockAnimation.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

PagingScrollView::PagingScrollView(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &PagingScrollView::didScroll);
}

void PagingScrollView::setContent(QWidget* content, int pageCount)
{
    pages_ = pageCount;
    setWidget(content);
}

int PagingScrollView::contentOffset() const
{
    return horizontalScrollBar()->value();
}

void PagingScrollView::scrollToPage(int page, bool animated)
{
    moveToPage(page, animated, false);
}

void PagingScrollView::moveToPage(int page, bool animated, bool byUser)
{
    // A settle still running would go on writing its own values to the scroll bar against the new
    // one.
    if (settle_)
        settle_->stop();
    // With no pages the upper bound is 0, so the target is offset 0 and not a negative page.
    const int rest = qBound(0, page, qMax(0, pages_ - 1));
    const int target = rest * pageWidth();
    const int from = contentOffset();
    settle_ = ClockAnimation::run(
        this, settleMs, animated && from != target,
        [this, from, target](qreal progress) {
            horizontalScrollBar()->setValue(from + qRound((target - from) * progress));
        },
        [this, rest, byUser]() {
            if (byUser)
                Q_EMIT settledOnPage(rest);
        });
}

void PagingScrollView::mousePressEvent(QMouseEvent* event)
{
    if (settle_)
        settle_->stop();
    dragging_ = true;
    pressX_ = event->position().toPoint().x();
    pressOffset_ = contentOffset();
    event->accept();
}

void PagingScrollView::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    // The scroll bar's range is the content: the view cannot be dragged past either end.
    horizontalScrollBar()->setValue(pressOffset_ - (event->position().toPoint().x() - pressX_));
}

void PagingScrollView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    dragging_ = false;
    // Measured from the finger, not from the scroll bar, which stops at the content's ends. At
    // width 300 and offset 300, a drag of 70 to the left gives 370: the nearest page is still 1,
    // but 70 is over 60, so page 2 is taken. Past the last page moveToPage() clamps the result.
    const int dragged = pressOffset_ - (event->position().toPoint().x() - pressX_);
    const int startPage = qRound(double(pressOffset_) / pageWidth());
    int page = qRound(double(contentOffset()) / pageWidth());
    if (dragged - pressOffset_ > pageWidth() / 5)
        page = qMax(page, startPage + 1);
    else if (pressOffset_ - dragged > pageWidth() / 5)
        page = qMin(page, startPage - 1);
    moveToPage(page, true, true);
}

void PagingScrollView::keyPressEvent(QKeyEvent* event)
{
    const int page = qRound(double(contentOffset()) / pageWidth());
    if (event->key() == Qt::Key_Right)
        moveToPage(page + 1, true, true);
    else if (event->key() == Qt::Key_Left)
        moveToPage(page - 1, true, true);
    else
        QScrollArea::keyPressEvent(event);
}

void PagingScrollView::wheelEvent(QWheelEvent* event)
{
    // A mouse wheel would scroll between pages; pages turn only by drag or key.
    event->accept();
}
