#pragma once

#include "core/model/ChannelModel.h"
#include "core/net/CommandFailure.h"
#include "core/shell/WeakDelegate.h"
#include "feeds/ChannelStripViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class ClockAnimation;
class LargeTouchButton;
class QPushButton;
class ScrollView;

// The home tab's title view: a row of channel titles that scrolls sideways, a white underline
// under the current one, and at the right end the fixed editor button with the red dot that
// marks a changed channel list. It starts from the stored (or built-in) list, fetches the
// server's list once, and tells its delegate every list it shows and every tap.
class ChannelStripView : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 selectMs = 300;
    static constexpr int buttonTagBase = 100;

    explicit ChannelStripView(QWidget* parent = nullptr);

    void setDelegate(ChannelStripViewDelegate* delegate) { delegate_.set(delegate); }

    // Shows the list, tells the delegate and selects the button titled `currentPage` (the
    // second button when none is).
    void setBarToolData(const QList<ChannelModel>& channels, const QString& currentPage);
    // Selects the button at `position` and scrolls the row so it shows.
    void selectChannel(int position);

    const QList<ChannelModel>& scrollData() const { return scrollData_; }
    QList<QPushButton*> channelButtons() const { return buttons_; }
    int selectedPosition() const { return selected_; }
    ScrollView* navBarScroll() const { return navBarScroll_; }
    LargeTouchButton* barToolBtn() const { return barToolBtn_; }
    QWidget* channelsChangedDot() const { return channelsChangedDot_; }
    QWidget* lineLabel() const { return lineLabel_; }
    qreal contentWidth() const { return contentWidth_; }

private:
    void gethomepagetoolbar();
    void tookServerList(const QList<ChannelModel>& channels);
    void fetchFailed(const CommandFailure& failure);
    void clickAction(int position);
    void setSelectedLook(QPushButton* button, bool selected);
    qreal rowOffsetFor(int position) const;

    WeakDelegate<ChannelStripViewDelegate> delegate_;
    ScrollView* navBarScroll_;
    LargeTouchButton* barToolBtn_;
    QWidget* channelsChangedDot_;
    QWidget* lineLabel_;
    QList<ChannelModel> scrollData_;
    QList<QPushButton*> buttons_;
    int selected_ = -1;
    qreal contentWidth_ = 0;
    QPointer<ClockAnimation> selecting_;
};
