#pragma once

#include "core/model/QuestionListModel.h"
#include "core/model/UserInfoModel.h"
#include "core/net/PeopleCommands.h"
#include "core/net/PersonCommands.h"
#include "core/shell/WeakDelegate.h"
#include "core/ui/BaseViewController.h"
#include "people/PersonHomeLists.h"
#include "playback/VideoDetailViewControllerDelegate.h"
#include "shared/PersonHomePageViewControllerDelegate.h"

class DetailPlayerHost;
class PersonHomePageHeaderView;
class PersonHomeProfile;
class PersonHomeTableSource;
class PersonHomeVideoActions;
class PersonHomeVideoPlayer;
class TableView;
class VideoSharePanelView;
struct SegmentModel;

// A person's home page, the signed-in user's own when the id is empty: the header with the
// person's record and the segment strip (PersonHomeProfile), and below it one of four lists,
// each paged on its own (PersonHomeLists, shown by PersonHomeTableSource): videos (played
// inline by PersonHomeVideoPlayer, liked and shared through PersonHomeVideoActions), answers,
// fans and follows.
class PersonHomePageViewController : public BaseViewController, public VideoDetailViewControllerDelegate {
    Q_OBJECT
public:
    enum HomeType {
        Videos = PersonHomeLists::Videos,
        Fans = PersonHomeLists::Fans,
        Follows = PersonHomeLists::Follows,
        Answers = PersonHomeLists::Answers
    };

    explicit PersonHomePageViewController(const QString& userId = {});
    ~PersonHomePageViewController() override;

    void setHomeType(int homeType) { lists_->setHomeType(homeType); }
    int homeType() const { return lists_->homeType(); }
    // Whose page this is.
    QString userId() const { return homePageUserId_; }
    void setDelegate(PersonHomePageViewControllerDelegate* delegate) { delegate_.set(delegate); }

    const UserInfoModel& personModel() const;
    const PersonVideos& videos() const { return lists_->videos(); }
    const QuestionItems& answers() const { return lists_->answers(); }
    const UserList& fans() const { return lists_->fans(); }
    const UserList& follows() const { return lists_->follows(); }
    int pageIndex(int homeType) const { return lists_->list(homeType)->pageIndex(); }
    bool isOwnPage() const;
    TableView* table() const { return table_; }
    PersonHomePageHeaderView* header() const;
    DetailPlayerHost* playerHost() const;
    VideoSharePanelView* sharePanel() const;

    // Pulls, as the refresh controls ask.
    void reloadShownList();
    void loadMoreOfShownList();

    // A detail screen opened here deleted its video.
    void reloadFirstPage() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void buildTable();
    void watchLists();
    void loadAll();
    void reloadForNewViewer();
    // The person's record, which only a signed-in viewer asks for.
    void requestPerson();
    void stopLoadingOverlay();
    void redraw();
    void segmentChosen(const SegmentModel& item);
    void followChanged(bool followed);

    QString homePageUserId_;
    // The page outlives a closed screen that opened it.
    WeakDelegate<PersonHomePageViewControllerDelegate> delegate_;
    PersonHomeLists* lists_;
    PersonHomeProfile* profile_;
    TableView* table_ = nullptr;
    PersonHomeVideoPlayer* player_ = nullptr;
    PersonHomeVideoActions* actions_ = nullptr;
    PersonHomeTableSource* source_ = nullptr;
    bool loadingOverlayUp_ = false;
};
