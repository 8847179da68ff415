#pragma once

#include "core/model/QuestionListModel.h"
#include "core/model/UserInfoModel.h"
#include "core/net/CommandFailure.h"
#include "core/net/PeopleCommands.h"
#include "core/net/PersonCommands.h"
#include "core/ui/BaseViewController.h"
#include "people/PersonFollowTableViewCellDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "playback/PersonHomePageViewControllerDelegate.h"
#include "playback/TopicPersonQuestionSharePanelView.h"
#include "playback/VideoDetailViewControllerDelegate.h"
#include "playback/VideoSharePanelView.h"
#include "qa/QuestionTableViewCellDelegate.h"

#include <QPointer>
#include <array>

class DetailPlayerHost;
class LoadingButton;
class PersonHomePageHeaderView;
class QPushButton;
class TableView;
struct SegmentModel;

// A person's home page, the signed-in user's own when the id is empty: the header with the
// person's record and the segment strip, and below it one of four lists, each paged on its own:
// videos (played inline in one player that follows its row), answers, fans and follows.
class PersonHomePageViewController : public BaseViewController,
                                     public TableViewDataSource,
                                     public PersonFollowTableViewCellDelegate,
                                     public QuestionTableViewCellDelegate,
                                     public VideoSharePanelViewDelegate,
                                     public VideoDetailViewControllerDelegate,
                                     public PersonHomePageViewControllerDelegate {
    Q_OBJECT
public:
    enum HomeType { Videos = 0, Fans = 1, Follows = 2, Answers = 3 };

    explicit PersonHomePageViewController(const QString& userId = {});
    ~PersonHomePageViewController() override;

    void setHomeType(int homeType) { homeType_ = homeType; }
    int homeType() const { return homeType_; }
    // Whose page this is.
    QString userId() const { return homePageUserId_; }
    void setDelegate(PersonHomePageViewControllerDelegate* delegate) { delegate_ = delegate; }

    const UserInfoModel& personModel() const { return *person_; }
    const PersonVideos& videos() const { return videos_; }
    const QuestionItems& answers() const { return answers_; }
    const UserList& fans() const { return fans_; }
    const UserList& follows() const { return follows_; }
    int pageIndex(int homeType) const { return pageIndexes_.at(homeType); }
    bool isOwnPage() const;
    TableView* table() const { return table_; }
    PersonHomePageHeaderView* header() const { return header_; }
    DetailPlayerHost* playerHost() const { return player_; }
    VideoSharePanelView* sharePanel() const { return shareView_; }

    // Pulls, as the refresh controls ask.
    void reloadShownList();
    void loadMoreOfShownList();

    int numberOfSections(TableView& table) override;
    int numberOfRows(TableView& table, int section) override;
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override;
    qreal heightForRow(TableView& table, const IndexPath& path) override;
    qreal heightForHeader(TableView& table, int section) override;
    qreal heightForFooter(TableView& table, int section) override;
    void didSelectRow(TableView& table, const IndexPath& path) override;

    void followButtonTapped(QPushButton* button) override;
    void enterHomePage(const QString& userId) override;
    void payOrOpenQuestion(const IndexPath& path) override;
    void removeVideo(const std::optional<IndexPath>& indexPath) override;
    void reloadFirstPage() override;
    void followStateChanged(const QString& state) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void buildTable();
    void loadAll();
    void requestList(int homeType);
    template <typename Item> void takePage(QList<Item>& list, const QList<Item>& page, int homeType);
    void listFailed(const CommandFailure& failure, int homeType);
    void endRefreshing();
    void stopLoadingOverlay();
    void requestUserInfo();
    void showPerson();
    void redraw();
    int shownCount() const;
    UserList& shownPeople();
    void segmentChosen(const SegmentModel& item);
    void headerButtonTapped(LoadingButton* button);
    void headerFollowDone(LoadingButton* button, bool follow);
    void changeCount(int segment, int by);
    void sharePerson();
    void videoToolTapped(QPushButton* button, const IndexPath& path);
    void likeVideo(QPushButton* button, const std::shared_ptr<VideoListModel>& video);
    void playVideo(const IndexPath& path);
    void followPlayingRow();
    void openPerson(const QString& userId, bool asDelegate);

    QString homePageUserId_;
    int homeType_ = Videos;
    PersonHomePageViewControllerDelegate* delegate_ = nullptr;
    UserInfoModelPtr person_;
    UserInfoModelPtr currentLogin_;
    PersonVideos videos_;
    QuestionItems answers_;
    UserList fans_;
    UserList follows_;
    std::array<int, 4> pageIndexes_{0, 0, 0, 0};
    // The user whose page this one opened from its fans or follows list.
    QString openedUserId_;
    std::optional<IndexPath> playingPath_;
    TableView* table_ = nullptr;
    PersonHomePageHeaderView* header_ = nullptr;
    DetailPlayerHost* player_ = nullptr;
    QPointer<VideoSharePanelView> shareView_;
    QPointer<TopicPersonQuestionSharePanelView> personShareView_;
    bool loadingOverlayUp_ = false;
};
