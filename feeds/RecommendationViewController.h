#pragma once

#include "core/lists/PagedList.h"
#include "core/model/VideoListModel.h"
#include "feeds/HomeFeedPage.h"
#include "feeds/RecommendationCardViewDelegate.h"
#include "feeds/RecommendationInfoView.h"
#include "feeds/RecommendationInfoViewDelegate.h"
#include "platform/ui/OwnedOverlay.h"
#include "platform/ui/ViewController.h"
#include "playback/VideoSharePanelView.h"

#include <QPointer>
#include <memory>

struct CommandFailure;
class DetailPlayerHost;
class RecommendationCardView;
class RecommendationStripView;

// The "推荐" page of the home tab: the recommended videos as square cards on a paging strip,
// the neighbours' edges showing beside the middle card, and under it an info panel for the
// middle card. Two panels lie on top of each other and cross-fade while the strip is dragged.
// It loads when the home tab first shows it and asks the next page on the last card. The
// middle card plays inline; the panel likes, follows, shares and opens the person and detail
// pages.
class RecommendationViewController : public ViewController,
                                     public HomeFeedPage,
                                     public RecommendationCardViewDelegate,
                                     public RecommendationInfoViewDelegate {
    Q_OBJECT
public:
    using Items = QList<std::shared_ptr<VideoListModel>>;

    explicit RecommendationViewController(QWidget* parent = nullptr);
    ~RecommendationViewController() override;

    void refreshCurrentPage() override;
    void setScrollsToTop(bool on) override { scrollsToTop_ = on; }
    bool scrollsToTop() const override { return scrollsToTop_; }

    // Parts and state, for the home tab and tests.
    const Items& items() const { return pages_->rows(); }
    int pageIndex() const { return pages_->pageIndex(); }
    int currentIndex() const { return currentIndex_; }
    std::shared_ptr<VideoListModel> model() const { return model_; }
    QWidget* cardArea() const { return background_; }
    RecommendationStripView* strip() const { return strip_; }
    RecommendationCardView* cardAt(int index) const;
    RecommendationInfoView* infoView() const { return infoView_.get(); }
    RecommendationInfoView* tempInfoView() const { return tempInfoView_.get(); }
    // The panel that shows the middle card.
    RecommendationInfoView* visibleInfoView() const;
    DetailPlayerHost* playerHost() const { return playerHost_; }
    VideoSharePanelView* shareView() const { return shareView_.get(); }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Card and panel taps.
    void playVideo() override;
    void likeTapped(QPushButton* likeButton) override;
    void shareTapped() override;
    void followTapped(LoadingButton* followButton) override;
    void openVideoDetail() override;
    void openPersonPage() override;

private:
    void buildViews();
    void makeInfoViews();
    void makeMissingInfoViews();
    void resetPaging();
    void firstTouchLoad();
    void takePage();
    void pageFailed(int pageIndex, const CommandFailure& failure);
    void layoutCards();
    void fillInfo(RecommendationInfoView* panel, const std::shared_ptr<VideoListModel>& item);
    void stripScrolled();
    void stripSettled();
    void reportPlay(const std::shared_ptr<VideoListModel>& item);
    QWidget* playerArea() const;
    std::shared_ptr<VideoListModel> itemAt(int index) const;

    PagedList<Items::value_type>* pages_;
    int currentIndex_ = 0;
    bool isFirstLoad_ = true;
    bool isInfoAlph_ = true;
    bool scrollsToTop_ = false;
    std::shared_ptr<VideoListModel> model_;
    QWidget* background_ = nullptr;
    RecommendationStripView* strip_ = nullptr;
    OwnedOverlay<RecommendationInfoView> infoView_;
    OwnedOverlay<RecommendationInfoView> tempInfoView_;
    OwnedOverlay<VideoSharePanelView> shareView_;
    DetailPlayerHost* playerHost_ = nullptr;
};
