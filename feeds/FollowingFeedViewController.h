#pragma once

#include "core/lists/PagedList.h"
#include "core/model/VideoListModel.h"
#include "feeds/FollowingFeedCellDelegate.h"
#include "feeds/HomeFeedPage.h"
#include "platform/ui/OwnedOverlay.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/ViewController.h"
#include "playback/QuestionTableViewCellDelegate.h"
#include "playback/VideoDetailViewControllerDelegate.h"
#include "playback/VideoSharePanelView.h"

#include <optional>

struct CommandFailure;
class DetailPlayerHost;
class TableView;
class VideoDetailNoDataView;

// The "关注" page of the home tab: the videos and answered questions of the people the user
// follows, one item per section, rows as high as their content. A video plays inline in its
// row and stops once the row leaves the screen. Signed out it is empty and sends nothing.
class FollowingFeedViewController : public ViewController,
                                    public HomeFeedPage,
                                    public TableViewDataSource,
                                    public FollowingFeedCellDelegate,
                                    public QuestionTableViewCellDelegate,
                                    public VideoDetailViewControllerDelegate {
    Q_OBJECT
public:
    using Items = QList<std::shared_ptr<VideoListModel>>;
    static const QString noQuestionText;

    explicit FollowingFeedViewController(QWidget* parent = nullptr);
    ~FollowingFeedViewController() override;

    void refreshCurrentPage() override;
    void setScrollsToTop(bool on) override { scrollsToTop_ = on; }
    bool scrollsToTop() const override { return scrollsToTop_; }
    void reloadFirstPage() override;

    const Items& items() const { return pages_->rows(); }
    int pageIndex() const { return pages_->pageIndex(); }
    // The paging behind the list; its loader asks the server unless replaced.
    PagedList<Items::value_type>* pages() const { return pages_; }
    TableView* focusTable() const { return table_; }
    VideoDetailNoDataView* noDataView() const { return noData_; }
    DetailPlayerHost* playerHost() const { return playerHost_; }
    VideoSharePanelView* shareView() const { return shareView_.get(); }
    std::optional<IndexPath> playingPath() const { return playingPath_; }

    // The item's text height, kept on the item so its row is measured once.
    static void measureItem(VideoListModel& item);

    // Table.
    int numberOfSections(TableView& table) override;
    int numberOfRows(TableView& table, int section) override;
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override;
    qreal heightForRow(TableView& table, const IndexPath& path) override;
    qreal heightForHeader(TableView& table, int section) override;
    qreal heightForFooter(TableView& table, int section) override;
    void didSelectRow(TableView& table, const IndexPath& path) override;

    // Rows.
    void enterToPerson(const IndexPath& path, const QString& state) override;
    void playVideo(const IndexPath& path) override;
    void shareVideo(const IndexPath& path) override;
    void like(const IndexPath& path, QPushButton* likeButton) override;
    void enterHomePage(const QString& userId) override;
    void payOrOpenQuestion(const IndexPath& path) override;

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
    void reloadTable();
    void clearList();
    void keepPlayerWithRow();
    void releasePlayer();
    QWidget* playerArea() const;
    std::shared_ptr<VideoListModel> itemAt(int section) const;

    PagedList<Items::value_type>* pages_;
    bool scrollsToTop_ = false;
    TableView* table_ = nullptr;
    VideoDetailNoDataView* noData_ = nullptr;
    OwnedOverlay<VideoSharePanelView> shareView_;
    DetailPlayerHost* playerHost_ = nullptr;
    std::optional<IndexPath> playingPath_;
};
