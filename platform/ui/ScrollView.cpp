/*
 * Scrolls by keeping an offset and moving the content against it. Finger, wheel, spring and calls
 * from code share applyOffset(), which stores the offset, lays out the content and the refresh
 * views, and then informs header and footer. A touch runs from pressAt() through dragTo() to
 * release(), which springs back inside the limits or to a page unless the header starts a refresh.
 * A sideways drag that this view can't use is handed to an outer scroller.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/ClockAnimation.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TouchRouter.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

ScrollView::ScrollView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    TouchRouter::install();
}

ScrollView::~ScrollView()
{
    if (scrollAnimation_)
        scrollAnimation_->stop();
}

QWidget* ScrollView::contentView()
{
    if (!contentView_) {
        contentView_ = new QWidget(this);
        contentView_->setObjectName("contentView");
        // Keeps the content beneath the header, the footer and other children.
        contentView_->lower();
        layoutContent();
    }
    return contentView_;
}

void ScrollView::setContentSize(const QSizeF& size)
{
    // Stored first because maximumOffset() depends on it. In a 400 high view, content that shrinks
    // from 1000 to 500 pulls an offset of 600 back to 100. The top limit is not applied to y, so
    // an open pull survives.
    contentSize_ = size;
    layoutRefreshViews();
    // A shorter content pulls the offset back inside, unless a finger holds it.
    applyOffset(dragging_ ? offset_ : QPointF(clamped(offset_).x(), qMin(offset_.y(), maximumOffset().y())), false);
}

void ScrollView::setContentInset(const QMarginsF& inset)
{
    // The offset stays as it is; a caller that wants the content to move, such as the header, does
    // that itself.
    inset_ = inset;
    layoutRefreshViews();
}

void ScrollView::setOverhang(int left, int right)
{
    overhangLeft_ = left;
    overhangRight_ = right;
    applyOffset(clamped(offset_), false);
}

void ScrollView::setShowsScrollIndicator(bool on)
{
    indicator_ = on;
    update();
}

QPointF ScrollView::minimumOffset() const
{
    return {-inset_.left(), -inset_.top()};
}

QPointF ScrollView::maximumOffset() const
{
    const QPointF low = minimumOffset();
    // Content of 300 in a view of 500 would give a maximum of -200; qMax raises it to the minimum,
    // so short content rests at the top and qBound() gets its limits in order.
    return {qMax(low.x(), contentSize_.width() + inset_.right() - pageWidth()),
            qMax(low.y(), contentSize_.height() + inset_.bottom() - height())};
}

QPointF ScrollView::clamped(const QPointF& offset) const
{
    const QPointF low = minimumOffset();
    const QPointF high = maximumOffset();
    return {qBound(low.x(), offset.x(), high.x()), qBound(low.y(), offset.y(), high.y())};
}

void ScrollView::setContentOffset(const QPointF& offset, bool animated)
{
    // A running spring would overwrite the new offset at its next step. The offset is applied as
    // given, without clamping.
    if (scrollAnimation_)
        scrollAnimation_->stop();
    const QPointF from = offset_;
    if (!animated) {
        applyOffset(offset, false);
        return;
    }
    scrollAnimation_ = ClockAnimation::run(this, springMs, true, [this, from, offset](qreal t) {
        applyOffset(from + (offset - from) * t, false);
    });
}

void ScrollView::applyOffset(const QPointF& offset, bool byUser)
{
    // Has to be compared before the old offset is replaced.
    const bool towardsEnd = offset.y() > offset_.y();
    offset_ = offset;
    if (contentView_)
        contentView_->setGeometry(QRectF(QPointF(overhangLeft_, 0) - offset_, contentSize_).toRect());
    layoutContent();
    layoutRefreshViews();
    if (header_)
        header_->scrollViewDidScroll();
    // Springs and calls from code pass byUser as false, so they can't make the footer load more.
    if (footer_ && byUser)
        footer_->userScrolled(towardsEnd);
    update();
    Q_EMIT scrolled(offset_);
}

void ScrollView::scrollBy(qreal dy)
{
    if (!scrollEnabled_)
        return;
    if (scrollAnimation_)
        scrollAnimation_->stop();
    const QPointF target = clamped(offset_ + QPointF(0, dy));
    // At the very end the offset can't grow, and applyOffset() would see no movement towards the
    // end. Telling the footer directly lets a wheel load more even where the list is too short to
    // scroll.
    if (target == offset_ && dy > 0 && footer_)
        footer_->userScrolled(true);
    else
        applyOffset(target, true);
}

void ScrollView::layoutContent() {}

void ScrollView::setRefreshHeader(RefreshHeader* header)
{
    // The view owns its header, so setting another deletes the earlier one.
    delete header_;
    header_ = header;
    if (header_)
        header_->attach(this);
    layoutRefreshViews();
}

void ScrollView::setRefreshFooter(RefreshFooter* footer)
{
    // The footer's 44 pixels are part of the bottom inset. Taking them off before adding them for
    // the new footer keeps the inset from growing with each replacement.
    if (footer_)
        inset_.setBottom(inset_.bottom() - RefreshFooter::footerHeight);
    delete footer_;
    footer_ = footer;
    if (footer_) {
        footer_->attach(this);
        inset_.setBottom(inset_.bottom() + RefreshFooter::footerHeight);
    }
    layoutRefreshViews();
}

void ScrollView::layoutRefreshViews()
{
    // The content's top edge in the view. At offset 0 the header lies at -54, just out of sight;
    // with content 600 high and offset 300 the footer lies at 300.
    const qreal top = -offset_.y();
    if (header_) {
        header_->setGeometry(0, int(std::floor(top - RefreshHeader::headerHeight)), width(),
                             RefreshHeader::headerHeight);
        header_->raise();
    }
    if (footer_) {
        footer_->setGeometry(0, int(std::floor(top + contentSize_.height())), width(), RefreshFooter::footerHeight);
        footer_->raise();
    }
}

QPointF ScrollView::springTarget() const
{
    QPointF target = clamped(offset_);
    if (paging_ && pageWidth() > 0 && height() > 0) {
        // With pages 320 wide, an offset of 500 is 1.56 pages and rounds to 2, so 640. The second
        // clamp is for a last page that is not full: with a maximum of 600 it stops there.
        target.setX(std::round(target.x() / pageWidth()) * pageWidth());
        target.setY(std::round(target.y() / height()) * height());
        target = clamped(target);
    }
    return target;
}

void ScrollView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    handedTo_ = nullptr;
    pressAt(event->globalPosition());
    touchBegan(event->position().toPoint());
    event->accept();
}

void ScrollView::pressAt(const QPointF& globalPos)
{
    if (scrollAnimation_)
        scrollAnimation_->stop();
    pressed_ = true;
    dragging_ = false;
    // Also closes a drag whose release never arrived, so that the footer can count the new one.
    if (footer_)
        footer_->dragEnded();
    // Drags are measured from the press and its offset, not from the last move, so rounding
    // doesn't add up over many moves.
    pressPos_ = globalPos;
    pressOffset_ = offset_;
}

QWidget* ScrollView::crossingAncestor(const QPointF& delta) const
{
    // A delta of (12, 5) counts as sideways; (5, 12) or an exact diagonal does not.
    const bool across = std::abs(delta.x()) > std::abs(delta.y());
    if (!across || contentSize_.width() > pageWidth())
        return nullptr;
    for (QWidget* up = parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        if (auto* outer = qobject_cast<ScrollView*>(up);
            outer && outer->scrollEnabled_ && outer->contentSize_.width() > outer->pageWidth())
            return outer;
        // For a Qt scroll area the viewport is returned rather than the area, since that is the
        // widget its mouse events go to.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(up->parentWidget());
            area && area->viewport() == up && area->horizontalScrollBar()->maximum() > 0)
            return up;
    }
    return nullptr;
}

void ScrollView::mouseMoveEvent(QMouseEvent* event)
{
    if (handedTo_)
        return TouchRouter::send(handedTo_, QEvent::MouseMove, event->globalPosition());
    if (!pressed_ || !scrollEnabled_)
        return;
    const QPointF delta = event->globalPosition() - pressPos_;
    if (!dragging_ && !TouchRouter::isDrag(delta))
        return;
    if (!dragging_) {
        // Asked only before this view starts to drag; afterwards a change of direction no longer
        // hands the touch over.
        if (QWidget* outer = crossingAncestor(delta)) {
            cancelTouch();
            handedTo_ = outer;
            // The outer view never saw this press, so it gets one at the original point, followed
            // by the current move. It then measures the whole distance, not just the rest.
            TouchRouter::send(outer, QEvent::MouseButtonPress, pressPos_);
            return TouchRouter::send(outer, QEvent::MouseMove, event->globalPosition());
        }
    }
    dragTo(event->globalPosition());
}

void ScrollView::dragTo(const QPointF& globalPos)
{
    if (!pressed_ || !scrollEnabled_)
        return;
    const QPointF delta = globalPos - pressPos_;
    if (!dragging_) {
        if (!TouchRouter::isDrag(delta))
            return;
        // Set before the offset changes, because the header only turns to Pulling during a drag.
        dragging_ = true;
        touchEnded();
        if (footer_)
            footer_->dragBegan();
        Q_EMIT willBeginDragging();
    }
    QPointF raw = pressOffset_ - delta;
    // Content that fits the width keeps its x, so a slanted finger doesn't shift it sideways.
    if (contentSize_.width() <= pageWidth())
        raw.setX(offset_.x());
    // With the top limit at 0, a finger that pulls 108 down gives raw -108 and, when bouncing, a
    // target of -54. Reaching the header's height thus takes twice that distance.
    const QPointF inside = clamped(raw);
    // Past an edge the content follows the finger at half the speed, or not at all.
    const QPointF target = bounces_ ? inside + (raw - inside) / 2 : inside;
    applyOffset(target, true);
}

void ScrollView::mouseReleaseEvent(QMouseEvent* event)
{
    if (QWidget* outer = handedTo_) {
        handedTo_ = nullptr;
        return TouchRouter::send(outer, QEvent::MouseButtonRelease, event->globalPosition());
    }
    release(event->position(), event->globalPosition());
}

void ScrollView::release(const QPointF& localPos, const QPointF& globalPos)
{
    if (!pressed_)
        return;
    pressed_ = false;
    touchEnded();
    if (!dragging_) {
        // A finger that moved the drag distance never taps, even where nothing scrolled.
        if (!TouchRouter::isDrag(globalPos - pressPos_))
            tapAt(localPos.toPoint());
        return;
    }
    // Cleared before the spring starts, so its steps don't count as dragging for the header.
    dragging_ = false;
    if (footer_)
        footer_->dragEnded();
    Q_EMIT didEndDragging();
    // A header that starts refreshing moves the content itself.
    if (header_ && header_->scrollViewDidEndDragging())
        return;
    const QPointF from = offset_;
    const QPointF target = springTarget();
    // Started even when the offset already fits, so a drag that ends inside the limits also leads
    // to didEndDecelerating.
    scrollAnimation_ = ClockAnimation::run(
        this, springMs, true, [this, from, target](qreal t) { applyOffset(from + (target - from) * t, false); },
        [this]() { Q_EMIT didEndDecelerating(); });
}

void ScrollView::wheelEvent(QWheelEvent* event)
{
    const QPoint pixels = event->pixelDelta();
    // One wheel notch of 120 scrolls 60 pixels, and turning towards the user (-120) gives +60,
    // towards the end. Devices that report pixels are followed exactly.
    const qreal dy = pixels.isNull() ? -event->angleDelta().y() / 120.0 * 60.0 : -pixels.y();
    scrollBy(dy);
    event->accept();
}

void ScrollView::resizeEvent(QResizeEvent*)
{
    if (contentView_)
        contentView_->setGeometry(QRectF(QPointF(overhangLeft_, 0) - offset_, contentSize_).toRect());
    layoutContent();
    layoutRefreshViews();
}

void ScrollView::paintEvent(QPaintEvent*)
{
    // The height check also keeps the divisions below away from a content height of 0.
    if (!indicator_ || !dragging_ || contentSize_.height() <= height())
        return;
    // A thin indicator while the finger moves the content.
    QPainter painter(this);
    const qreal visible = height() / contentSize_.height();
    const qreal h = qMax<qreal>(20, visible * height());
    // A 400 high view on 1600 of content gets a bar 100 high; offset 800 puts it at 200. The bound
    // keeps it in the view while the content is pulled past an edge.
    const qreal y = qBound<qreal>(0, offset_.y() / contentSize_.height() * height(), height() - h);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawRoundedRect(QRectF(width() - 5, y, 2.5, h), 1.25, 1.25);
}
