#pragma once

#include "core/model/VideoListModel.h"
#include "core/shell/PagedList.h"
#include "feeds/HomeFeedPage.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ViewController.h"

#include <optional>

struct CommandFailure;
class DetailPlayerHost;
class FollowingFeedActions;
class FollowingFeedTableSource;
class TableView;
class VideoDetailNoDataView;
class VideoSharePanelView;

// The "关注" page of the home tab: the videos and answered questions of the people the user
// follows, one item per section, rows as high as their content. A video plays inline in its
// row and stops once the row leaves the screen. Signed out it is empty and sends nothing.
// The screen ties together the paging, the inline player and its parts: the rows
// (FollowingFeedTableSource) and what they ask for (FollowingFeedActions).
class FollowingFeedViewController : public ViewController, public HomeFeedPage {
    Q_OBJECT
public:
    using Items = QList<std::shared_ptr<VideoListModel>>;
    static const QString noQuestionText;

    explicit FollowingFeedViewController(QWidget* parent = nullptr);
    ~FollowingFeedViewController() override;

    void refreshCurrentPage() override;
    void setScrollsToTop(bool on) override { scrollsToTop_ = on; }
    bool scrollsToTop() const override { return scrollsToTop_; }
    // The viewer deleted a video elsewhere: the list reloads from the top.
    void reloadFirstPage();

    const Items& items() const { return pages_->rows(); }
    int pageIndex() const { return pages_->pageIndex(); }
    // The paging behind the list; its loader asks the server unless replaced.
    PagedList<Items::value_type>* pages() const { return pages_; }
    TableView* focusTable() const { return table_; }
    VideoDetailNoDataView* noDataView() const { return noData_; }
    DetailPlayerHost* playerHost() const { return playerHost_; }
    VideoSharePanelView* shareView() const;
    FollowingFeedTableSource* rows() const { return rows_; }
    FollowingFeedActions* actions() const { return actions_; }
    std::optional<IndexPath> playingPath() const { return playingPath_; }

    // The item of a section, or none past the list's end.
    std::shared_ptr<VideoListModel> itemAt(int section) const;
    // Plays the row's video inline; the server counts the play.
    void playVideo(const IndexPath& path);
    // Shows the rows afresh; a player whose row went with them is let go.
    void reloadTable();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void observeNotifications();
    void buildTable();
    void watchPages();
    // Asks for the first or the next page; signed out, the list is emptied and nothing is sent.
    void load(bool firstPage);
    void pageTaken(int pageIndex);
    void pageFailed(int pageIndex, const CommandFailure& failure);
    void stopPageLoading();
    void endRefreshing();
    void clearList();
    void keepPlayerWithRow();
    void releasePlayer();
    QWidget* playerArea() const;

    PagedList<Items::value_type>* pages_;
    FollowingFeedActions* actions_;
    FollowingFeedTableSource* rows_;
    bool scrollsToTop_ = false;
    TableView* table_ = nullptr;
    VideoDetailNoDataView* noData_ = nullptr;
    DetailPlayerHost* playerHost_ = nullptr;
    std::optional<IndexPath> playingPath_;
};
