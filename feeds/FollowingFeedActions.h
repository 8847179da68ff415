#pragma once

#include "feeds/FollowingFeedCellDelegate.h"
#include "platform/ui/OwnedOverlay.h"
#include "playback/VideoDetailViewControllerDelegate.h"
#include "playback/VideoSharePanelView.h"
#include "shared/QuestionTableViewCellDelegate.h"

#include <QObject>

class FollowingFeedViewController;

// What the following feed's rows ask for: a like, the share panel over the window (with the
// delete of one's own video), the onlook of an answered question, the uploader's page, the
// video's detail and the inline play. A detail opened from here reloads the feed when the
// viewer deletes the video there.
class FollowingFeedActions : public QObject,
                             public FollowingFeedCellDelegate,
                             public QuestionTableViewCellDelegate,
                             public VideoDetailViewControllerDelegate {
    Q_OBJECT
public:
    explicit FollowingFeedActions(FollowingFeedViewController* screen);

    // Makes the share panel, hidden until a row asks for it.
    void build();
    VideoSharePanelView* shareView() const { return shareView_.get(); }

    // FollowingFeedCellDelegate
    void openPersonPage(const IndexPath& path, Place place) override;
    void playVideo(const IndexPath& path) override;
    void shareVideo(const IndexPath& path) override;
    void like(const IndexPath& path, QPushButton* likeButton) override;
    // QuestionTableViewCellDelegate; a tap on a question row pays or opens it too.
    void enterHomePage(const QString& userId) override;
    void payOrOpenQuestion(const IndexPath& path) override;
    // VideoDetailViewControllerDelegate
    void reloadFirstPage() override;

private:
    FollowingFeedViewController* screen_;
    OwnedOverlay<VideoSharePanelView> shareView_;
};
