/*
 * Asks for more content when a scroll brings the footer fully into view or the user clicks it, and
 * shows a text for the current state. Both ways meet in beginRefreshing(), which acts only in
 * Idle, so nothing more is requested until the owner reports the end of the load. After
 * endRefreshingWithNoMoreData() the footer stays quiet until resetNoMoreData().
 */
#include "platform/ui/RefreshFooter.h"

#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"

#include <QLabel>
#include <QMouseEvent>
#include <utility>

RefreshFooter::RefreshFooter(std::function<void()> refreshingBlock) : block_(std::move(refreshingBlock))
{
    setObjectName("refreshFooter");
    titles_ = {{int(RefreshState::Idle), QStringLiteral("点击或上拉加载更多")},
               {int(RefreshState::Refreshing), QStringLiteral("正在加载更多的数据...")},
               {int(RefreshState::NoMoreData), QStringLiteral("已经全部加载完毕")}};
    label_ = new QLabel(titles_.value(int(state_)), this);
    label_->setObjectName("refreshFooterLabel");
    RefreshHeader::styleLabel(label_);
}

void RefreshFooter::attach(ScrollView* scrollView)
{
    scrollView_ = scrollView;
    setParent(scrollView);
    // Needed because setParent() hides a widget.
    show();
}

void RefreshFooter::setTitle(const QString& title, RefreshState state)
{
    titles_.insert(int(state), title);
    label_->setText(titles_.value(int(state_)));
}

void RefreshFooter::userScrolled(bool towardsEnd)
{
    if (!scrollView_ || state_ != RefreshState::Idle || !towardsEnd)
        return;
    // One drag asks once: the steps that follow ask nothing more, however fast the answer came.
    if (dragging_ && askedThisDrag_)
        return;
    // Fully in view: its bottom edge is inside the scroll view.
    if (geometry().bottom() < scrollView_->height()) {
        // Noted before the block runs, since the block may end the refresh at once and further
        // steps of the same drag may follow. Outside a drag this stays false, and the state alone
        // holds back repeats.
        askedThisDrag_ = dragging_;
        beginRefreshing();
    }
}

void RefreshFooter::dragBegan()
{
    dragging_ = true;
    askedThisDrag_ = false;
}

void RefreshFooter::dragEnded()
{
    dragging_ = false;
}

void RefreshFooter::beginRefreshing()
{
    if (state_ != RefreshState::Idle)
        return;
    // The state changes first: a block that calls endRefreshing() straight away would otherwise
    // find Idle, and the footer would then be stuck in Refreshing.
    setState(RefreshState::Refreshing);
    if (block_)
        block_();
}

void RefreshFooter::endRefreshing()
{
    // A late call cannot undo NoMoreData.
    if (state_ == RefreshState::Refreshing)
        setState(RefreshState::Idle);
}

void RefreshFooter::endRefreshingWithNoMoreData()
{
    setState(RefreshState::NoMoreData);
}

void RefreshFooter::resetNoMoreData()
{
    if (state_ == RefreshState::NoMoreData)
        setState(RefreshState::Idle);
}

void RefreshFooter::setState(RefreshState state)
{
    if (state_ == state)
        return;
    state_ = state;
    label_->setText(titles_.value(int(state)));
    Q_EMIT stateChanged(state);
}

void RefreshFooter::resizeEvent(QResizeEvent*)
{
    label_->setGeometry(rect());
}

void RefreshFooter::mousePressEvent(QMouseEvent* event)
{
    pressed_ = true;
    event->accept();
}

void RefreshFooter::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // The press must have begun here too, and its flag is cleared even when the release falls
    // outside.
    if (std::exchange(pressed_, false) && rect().contains(event->position().toPoint()))
        beginRefreshing();
}
