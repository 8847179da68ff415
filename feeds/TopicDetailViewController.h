#pragma once

#include "core/model/TopicModel.h"
#include "core/net/CommandFailure.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/HintBubbleView.h"
#include "feeds/TopicHeaderViewDelegate.h"
#include "feeds/WaterfallFeed.h"
#include "platform/ui/OwnedOverlay.h"
#include "playback/VideoDetailViewControllerDelegate.h"
#include "shared/TopicPersonQuestionSharePanelView.h"

#include <QPointer>
#include <QPushButton>
#include <memory>

class CollectionView;
struct TopicDetailPage;

// The page of one special topic: a header with the banner, sponsor, description and counts over
// the topic's videos in a two-column waterfall, a share button, and a record button floating at
// the lower right that records a video for the topic.
class TopicDetailViewController : public BaseViewController,
                                  public VideoDetailViewControllerDelegate,
                                  public TopicHeaderViewDelegate {
    Q_OBJECT
public:
    static const QString bubbleShownKey;

    explicit TopicDetailViewController(QWidget* parent = nullptr);
    ~TopicDetailViewController() override;

    void setTopicId(const QString& id) { activityID_ = id; }
    void setTopicName(const QString& name) { activitName_ = name; }
    QString topicId() const { return activityID_; }
    QString topicName() const { return activitName_; }

    // The topic of the last accepted reply; none before it.
    std::shared_ptr<TopicModel> topic() const { return topic_; }
    float headerViewHeigh() const { return headerViewHeigh_; }
    // What the list's layout is told: no header until a topic with a description arrived.
    qreal headerHeight() const;

    WaterfallFeed* feed() const { return feed_; }
    CollectionView* myCollectionView() const;
    QPushButton* recordBtn() const { return recordBtn_.get(); }
    QPushButton* shareButton() const { return shareButton_; }
    HintBubbleView* bubbleToolView() const { return bubbleToolView_.get(); }
    TopicPersonQuestionSharePanelView* shareView() const { return shareView_.get(); }

    // The detail screen deleted the video it showed; also "MakepresentfromAD".
    void reloadFirstPage() override;
    void skipPersonalHomePage() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void addShareButton();
    void addRecordButton();
    void getactivitydetail(int pageIndex, const WaterfallFeed::Pages::Reply& reply);
    void takePage(const TopicDetailPage& page, const WaterfallFeed::Pages::Reply& reply);
    void shareTapped();
    void recordTapped();
    void showHintBubble();

    QString activityID_;
    QString activitName_;
    std::shared_ptr<TopicModel> topic_;
    float headerViewHeigh_ = 0;
    WaterfallFeed* feed_ = nullptr;
    QPointer<QPushButton> shareButton_;
    // The button and the bubble float on the navigation controller, not on this page.
    OwnedOverlay<QPushButton> recordBtn_;
    OwnedOverlay<HintBubbleView> bubbleToolView_;
    OwnedOverlay<TopicPersonQuestionSharePanelView> shareView_;
};
