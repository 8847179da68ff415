#pragma once

#include "core/shell/WeakDelegate.h"
#include "platform/ui/TableViewCell.h"
#include "playback/VideoDetailTableViewCellDelegate.h"

#include "core/ui/HintBubbleView.h"
#include "platform/foundation/NotificationCenter.h"
#include "playback/AnchoredBubble.h"

#include <QList>
#include <QPointer>
#include <functional>

class HintBubbleView;
class LargeTouchButton;
class QLabel;
class LoadingButton;
class VideoListModel;

// The video's own row on the detail screen: uploader, follow button, the video area the screen
// plays in, description, topic invitation, play count and the like / gifts tool bar. It sends
// nothing itself; the screen wires the follow button and hears the rest through the delegate.
// It also runs the once-per-installation hints that point at the tool bar.
class VideoDetailTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    // The next hint of the detail screen may show, with its type.
    static inline const QString hintHandOverNotification = QStringLiteral("commentAnimation");

    static constexpr auto reuseIdentifier = "vedioDetail";
    static constexpr int headerHeight = 60;
    static constexpr int toolBarHeight = 44;

    explicit VideoDetailTableViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);
    ~VideoDetailTableViewCell() override;

    void setValueForCell(const VideoListModel& model, const QString& noteStr);
    void setDelegate(VideoDetailTableViewCellDelegate* delegate) { delegate_.set(delegate); }

    // The row height the detail screen gives this row for a description and an invitation.
    static int rowHeight(const QString& noteStr, bool hasInvitation);
    // "%.1lf万" above 100000, else the text unchanged.
    static QString countText(const QString& count);

    void setAnimationView(int buttonCount, const VideoListModel& model);
    // `shown` runs when the bubble shows.
    void startAnimation(const QRect& frame, const QString& type, int onTag, std::function<void()> shown = {});
    // "BubbleAnimation": only this cell's own bubble counts.
    void bubbleTapped(const Notification& note);

    QLabel* headImage() const { return headImage_; }
    QLabel* nameLabel() const { return nameLabel_; }
    QLabel* vipImage() const { return vipImage_; }
    QLabel* timeLabel() const { return timeLabel_; }
    LoadingButton* likeBtn() const { return likeBtn_; }
    QWidget* videoView() const { return videoView_; }
    QLabel* videoImage() const { return videoImage_; }
    QLabel* descLabel() const { return descLabel_; }
    QLabel* activityLabel() const { return activityLabel_; }
    QLabel* playCount() const { return playCount_; }
    QWidget* btnView() const { return btnView_; }
    int topH() const { return topH_; }
    int descLabelHeight() const { return descLabelHeight_; }
    QString giftCount() const { return giftCount_; }
    LargeTouchButton* toolButton(int tag) const;
    HintBubbleView* bubbleToolView() const { return bubble_->shownBubble(); }
    // The tool button the bubble points at.
    QWidget* bubbleButton() const { return bubble_->anchor(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutBody();
    void buildToolBar(int buttonCount);
    void removeBubble();

    WeakDelegate<VideoDetailTableViewCellDelegate> delegate_;
    QLabel* headImage_;
    QLabel* nameLabel_;
    QLabel* vipImage_;
    QLabel* timeLabel_;
    LoadingButton* likeBtn_;
    QWidget* videoView_;
    QLabel* videoImage_;
    QLabel* descLabel_;
    QLabel* activityLabel_;
    QLabel* playCountValue_;
    QLabel* playCount_;
    QWidget* btnView_;
    QList<QPointer<LargeTouchButton>> buttons_;
    AnchoredBubble* bubble_;
    QString giftCount_;
    int topH_ = 0;
    int descLabelHeight_ = 0;
    int descHeight_ = 0;
    bool observing_ = false;
};
