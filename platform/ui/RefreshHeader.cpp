/*
 * Drives the pull-down header from two sides: the scroll view reports offset changes and the end
 * of a drag, and callers may start or end a refresh directly. State changes go through setState(),
 * which updates the text, the frames and the signal together. While a refresh runs, the scroll
 * view's top inset is larger by headerHeight so that the header rests in view; beginRefreshing()
 * adds that amount and endRefreshing() takes it off. Both do nothing before attach() has given the
 * header its scroll view.
 */
#include "platform/ui/RefreshHeader.h"

#include "platform/foundation/Clock.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/ImageSequenceView.h"
#include "platform/ui/ScrollView.h"

#include <QLabel>

namespace {
QString stateText(RefreshState state)
{
    switch (state) {
    case RefreshState::Pulling:
        return QStringLiteral("松开立即刷新");
    case RefreshState::Refreshing:
        return QStringLiteral("正在刷新数据中...");
    default:
        return QStringLiteral("下拉可以刷新");
    }
}
}

RefreshHeader::RefreshHeader(std::function<void()> refreshingBlock) : block_(std::move(refreshingBlock))
{
    setObjectName("refreshHeader");
    gif_ = new ImageSequenceView(this);
    gif_->setObjectName("refreshGif");
    stateLabel_ = new QLabel(stateText(state_), this);
    stateLabel_->setObjectName("refreshStateLabel");
    timeLabel_ = new QLabel(QStringLiteral("最后更新：无记录"), this);
    timeLabel_->setObjectName("refreshTimeLabel");
    for (QLabel* label : {stateLabel_, timeLabel_})
        styleLabel(label);
}

void RefreshHeader::styleLabel(QLabel* label)
{
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPixelSize(14);
    f.setBold(true);
    label->setFont(f);
    label->setStyleSheet("color: #666666;");
}

void RefreshHeader::attach(ScrollView* scrollView)
{
    scrollView_ = scrollView;
    setParent(scrollView);
    show();
    relayout();
}

void RefreshHeader::setImages(const QList<QPixmap>& frames, RefreshState state, qint64 cycleMs)
{
    frames_.insert(int(state), frames);
    // Without a cycle time, 12 frames get 12 * 100 = 1200 ms.
    cycles_.insert(int(state), cycleMs > 0 ? cycleMs : frames.size() * frameMs);
    // Gives the header a still picture until a scroll or a state change hands the view its
    // animation frames.
    if (!frames.isEmpty() && gif_->animationImages().isEmpty())
        gif_->setImage(frames.first());
    relayout();
}

qreal RefreshHeader::pulledDistance() const
{
    // Positive when pulled beyond the resting top. With a top inset of 10 the minimum is -10, so
    // an offset of -64 gives 54, just enough for Pulling.
    return scrollView_ ? scrollView_->minimumOffset().y() - scrollView_->contentOffset().y() : 0;
}

void RefreshHeader::scrollViewDidScroll()
{
    // Only endRefreshing() leaves this state; the glide that opens the header also lands here and
    // must not change it.
    if (state_ == RefreshState::Refreshing)
        return;
    const qreal pulled = pulledDistance();
    // Only a finger arms or disarms the header, so a spring or a scroll from code never turns it
    // to Pulling.
    if (scrollView_->isDragging()) {
        if (state_ == RefreshState::Idle && pulled >= headerHeight)
            setState(RefreshState::Pulling);
        else if (state_ == RefreshState::Pulling && pulled < headerHeight)
            setState(RefreshState::Idle);
    }
    // At rest, idle frames follow how far the header is pulled.
    const QList<QPixmap> idle = frames_.value(int(RefreshState::Idle));
    if (state_ == RefreshState::Idle && !idle.isEmpty()) {
        gif_->stopAnimating();
        gif_->setAnimationImages(idle, cycles_.value(int(RefreshState::Idle)));
        // With 11 idle frames, a pull of 27 gives 27 / 54 * 10, frame 5. The bound holds frame 0
        // when the list is scrolled down, where the pull is negative.
        gif_->showFrame(int(qBound<qreal>(0, pulled / headerHeight, 1) * (idle.size() - 1)));
    }
}

bool RefreshHeader::scrollViewDidEndDragging()
{
    // The result tells ScrollView::release() whether to skip its own spring, since
    // beginRefreshing() moves the content itself.
    if (state_ != RefreshState::Pulling)
        return false;
    beginRefreshing();
    return true;
}

void RefreshHeader::beginRefreshing()
{
    if (state_ == RefreshState::Refreshing || !scrollView_)
        return;
    // The state changes before the offset does, so scrollViewDidScroll() ignores the steps of the
    // glide.
    setState(RefreshState::Refreshing);
    QMarginsF inset = scrollView_->contentInset();
    inset.setTop(inset.top() + headerHeight);
    scrollView_->setContentInset(inset);
    const QPointF from = scrollView_->contentOffset();
    // The new minimum offset: with no inset before, the content glides to -54, where the header
    // fills the top 54 pixels.
    const QPointF to(from.x(), -inset.top());
    ClockAnimation::run(
        this, ScrollView::springMs, true,
        [this, from, to](qreal t) {
            if (scrollView_)
                scrollView_->applyOffset(from + (to - from) * t, false);
        },
        [this]() {
            // Handed over as the animation's closing step, so the block is not run inside
            // beginRefreshing().
            if (block_)
                block_();
        });
}

void RefreshHeader::endRefreshing()
{
    if (state_ != RefreshState::Refreshing || !scrollView_)
        return;
    lastUpdated_ = Clock::current().now().toString("HH:mm");
    timeLabel_->setText(QStringLiteral("最后更新：今天 %1").arg(lastUpdated_));
    // Idle has to be set before the content glides back, or scrollViewDidScroll() would return
    // early and the idle frames would not follow.
    setState(RefreshState::Idle);
    QMarginsF inset = scrollView_->contentInset();
    inset.setTop(inset.top() - headerHeight);
    scrollView_->setContentInset(inset);
    // Closes the gap only if the header still shows. A user who has scrolled down the list
    // meanwhile keeps the position.
    if (scrollView_->contentOffset().y() < -inset.top())
        scrollView_->setContentOffset(QPointF(scrollView_->contentOffset().x(), -inset.top()), true);
}

void RefreshHeader::setState(RefreshState state)
{
    if (state_ == state)
        return;
    state_ = state;
    stateLabel_->setText(stateText(state));
    const QList<QPixmap> frames = frames_.value(int(state));
    // Idle frames are not played; scrollViewDidScroll() picks one by the pulled distance.
    if (state == RefreshState::Idle) {
        gif_->stopAnimating();
    } else if (!frames.isEmpty()) {
        // A state without frames of its own keeps what is playing.
        gif_->stopAnimating();
        gif_->setAnimationImages(frames, cycles_.value(int(state)));
        gif_->startAnimating();
    }
    Q_EMIT stateChanged(state);
}

void RefreshHeader::relayout()
{
    // isHidden() tells whether a label was hidden by choice, so unlike isVisible() it also works
    // before the header is on screen.
    const bool labels = !stateLabel_->isHidden() || !timeLabel_->isHidden();
    // Each side is limited on its own: a 120x40 picture gets 60x40.
    const QSize picture = gif_->pixmap().isNull() ? QSize(40, 40) : gif_->pixmap().size().boundedTo(QSize(60, 50));
    if (!labels) {
        gif_->setGeometry((width() - picture.width()) / 2, (headerHeight - picture.height()) / 2, picture.width(),
                          picture.height());
        return;
    }
    const int textWidth = 160;
    stateLabel_->setGeometry((width() - textWidth) / 2, 6, textWidth, 20);
    timeLabel_->setGeometry((width() - textWidth) / 2, 28, textWidth, 20);
    // The picture sits 10 pixels left of the text. In a 320 wide header the text starts at 80, so
    // a 40 wide picture starts at 30.
    gif_->setGeometry((width() - textWidth) / 2 - picture.width() - 10, (headerHeight - picture.height()) / 2,
                      picture.width(), picture.height());
}

void RefreshHeader::setStateLabelHidden(bool hidden)
{
    stateLabel_->setHidden(hidden);
    relayout();
}

void RefreshHeader::setLastUpdatedTimeLabelHidden(bool hidden)
{
    timeLabel_->setHidden(hidden);
    relayout();
}

void RefreshHeader::resizeEvent(QResizeEvent*)
{
    relayout();
}
