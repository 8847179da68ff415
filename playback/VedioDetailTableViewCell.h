#pragma once

#include "core/shell/WeakDelegate.h"
#include "platform/ui/TableViewCell.h"
#include "playback/VedioDetailTableViewCelldelegate.h"

#include "core/ui/BubbleAnimationView.h"

#include <QList>
#include <QPointer>

class BubbleAnimationView;
class LXButton;
class QLabel;
class SLButton;
class VedioListModel;

// The video's own row on the detail screen: uploader, follow button, the video area the screen
// plays in, description, topic invitation, play count and the like / gifts tool bar. It sends
// nothing itself; the screen wires the follow button and hears the rest through the delegate.
// It also runs the once-per-installation hints that point at the tool bar.
class VedioDetailTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr auto reuseIdentifier = "vedioDetail";
    static constexpr int headerHeight = 60;
    static constexpr int toolBarHeight = 44;

    explicit VedioDetailTableViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);
    ~VedioDetailTableViewCell() override;

    void setvalueForcell(const VedioListModel& model, const QString& noteStr);
    void setDelegate(VedioDetailTableViewCelldelegate* delegate) { delegate_.set(delegate); }

    // The row height the detail screen gives this row for a description and an invitation.
    static int rowHeight(const QString& noteStr, bool hasInvitation);
    // "%.1lf万" above 100000, else the text unchanged.
    static QString countText(const QString& count);

    void setAnimationView(int buttonCount, const VedioListModel& model);
    void creatAnmination(const QRect& frame, const QString& type, int onTag);
    void bubbLeAnimationAction(const QString& type);

    QLabel* headImage() const { return headImage_; }
    QLabel* nameLable() const { return nameLable_; }
    QLabel* vipImage() const { return vipImage_; }
    QLabel* timeLable() const { return timeLable_; }
    SLButton* likeBtn() const { return likeBtn_; }
    QWidget* vedioView() const { return vedioView_; }
    QLabel* vedioImage() const { return vedioImage_; }
    QLabel* descLable() const { return descLable_; }
    QLabel* activityLable() const { return activityLable_; }
    QLabel* bofangNum() const { return bofangNum_; }
    QWidget* btnView() const { return btnView_; }
    int topH() const { return topH_; }
    int descLableH() const { return descLableH_; }
    QString giftCount() const { return giftCount_; }
    LXButton* toolButton(int tag) const;
    BubbleAnimationView* bubbleToolView() const { return bubbleToolView_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutBody();
    void buildToolBar(int buttonCount);
    void removeBubble();

    WeakDelegate<VedioDetailTableViewCelldelegate> delegate_;
    QLabel* headImage_;
    QLabel* nameLable_;
    QLabel* vipImage_;
    QLabel* timeLable_;
    SLButton* likeBtn_;
    QWidget* vedioView_;
    QLabel* vedioImage_;
    QLabel* descLable_;
    QLabel* activityLable_;
    QLabel* bofangcount_;
    QLabel* bofangNum_;
    QWidget* btnView_;
    QList<QPointer<LXButton>> buttons_;
    QPointer<BubbleAnimationView> bubbleToolView_;
    QString giftCount_;
    int topH_ = 0;
    int descLableH_ = 0;
    int descHeight_ = 0;
    bool observing_ = false;
};
