#pragma once

#include "platform/ui/RefreshState.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QWidget>
#include <functional>

class ImageSequenceView;
class QLabel;
class ScrollView;

// The pull-down header of a scroll view: an animated picture with frames per state, a state
// label and a last-updated label (both may be hidden). Pulled past its height it turns to
// Pulling; let go there and it refreshes: it stays open and runs the refreshing block until
// endRefreshing().
class RefreshHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int headerHeight = 54;
    static constexpr qint64 frameMs = 100;

    explicit RefreshHeader(std::function<void()> refreshingBlock = {});

    void setRefreshingBlock(std::function<void()> block) { block_ = std::move(block); }
    // Frames for a state, one full cycle per `cycleMs` (default: 0.1 s per frame).
    void setImages(const QList<QPixmap>& frames, RefreshState state, qint64 cycleMs = -1);
    QList<QPixmap> images(RefreshState state) const { return frames_.value(int(state)); }

    // The look the header's and the footer's texts share.
    static void styleLabel(QLabel* label);

    void setStateLabelHidden(bool hidden);
    void setLastUpdatedTimeLabelHidden(bool hidden);
    QLabel* stateLabel() const { return stateLabel_; }
    QLabel* lastUpdatedTimeLabel() const { return timeLabel_; }
    ImageSequenceView* gifView() const { return gif_; }

    RefreshState state() const { return state_; }
    bool isRefreshing() const { return state_ == RefreshState::Refreshing; }
    void beginRefreshing();
    void endRefreshing();

Q_SIGNALS:
    void stateChanged(RefreshState state);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ScrollView;
    void attach(ScrollView* scrollView);
    void scrollViewDidScroll();
    bool scrollViewDidEndDragging();
    void setState(RefreshState state);
    void relayout();
    qreal pulledDistance() const;

    ScrollView* scrollView_ = nullptr;
    std::function<void()> block_;
    RefreshState state_ = RefreshState::Idle;
    QHash<int, QList<QPixmap>> frames_;
    QHash<int, qint64> cycles_;
    ImageSequenceView* gif_;
    QLabel* stateLabel_;
    QLabel* timeLabel_;
    QString lastUpdated_;
};
