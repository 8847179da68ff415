#pragma once

#include "platform/ui/RefreshState.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QLabel;
class ScrollView;

// The load-more footer under a scroll view's content. When a user scroll brings it fully into
// view (once per drag of a finger), or the user taps it, it starts loading and runs its block; endRefreshing() makes it
// ready again, endRefreshingWithNoMoreData() shows that the list is complete until resetNoMoreData().
class RefreshFooter : public QWidget {
    Q_OBJECT
public:
    static constexpr int footerHeight = 44;

    explicit RefreshFooter(std::function<void()> refreshingBlock = {});

    void setRefreshingBlock(std::function<void()> block) { block_ = std::move(block); }
    void setTitle(const QString& title, RefreshState state);
    QLabel* stateLabel() const { return label_; }

    RefreshState state() const { return state_; }
    bool isRefreshing() const { return state_ == RefreshState::Refreshing; }
    void beginRefreshing();
    void endRefreshing();
    void endRefreshingWithNoMoreData();
    void resetNoMoreData();

Q_SIGNALS:
    void stateChanged(RefreshState state);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class ScrollView;
    void attach(ScrollView* scrollView);
    void userScrolled(bool towardsEnd);
    void dragBegan();
    void dragEnded();
    void setState(RefreshState state);

    ScrollView* scrollView_ = nullptr;
    std::function<void()> block_;
    RefreshState state_ = RefreshState::Idle;
    QHash<int, QString> titles_;
    QLabel* label_;
    bool pressed_ = false;
    bool dragging_ = false;
    bool askedThisDrag_ = false;
};
