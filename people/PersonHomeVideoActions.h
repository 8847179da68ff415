#pragma once

#include "platform/ui/OwnedOverlay.h"
#include "playback/VideoSharePanelViewDelegate.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class PersonHomeLists;
class PersonHomeProfile;
class PersonHomeVideoPlayer;
class QPushButton;
class TopicPersonQuestionSharePanelView;
class VideoDetailViewControllerDelegate;
class VideoListModel;
class VideoSharePanelView;
class ViewController;
struct IndexPath;

// What a person's page does with its videos and with the person besides playing: a like from a
// row, the detail screen from its comment and gift buttons, the share panel of a video (which
// may delete the viewer's own video) and the share panel of the person.
class PersonHomeVideoActions : public QObject, public VideoSharePanelViewDelegate {
    Q_OBJECT
public:
    // `detailDelegate` hears from the detail screens opened here; `redraw` redraws the list.
    PersonHomeVideoActions(ViewController* page, PersonHomeLists* lists, PersonHomeProfile* profile,
                           PersonHomeVideoPlayer* player, VideoDetailViewControllerDelegate* detailDelegate,
                           std::function<void()> redraw);
    ~PersonHomeVideoActions() override;

    VideoSharePanelView* sharePanel() const;

    void toolTapped(QPushButton* button, const IndexPath& path);
    void sharePerson();
    void removeVideo(const std::optional<IndexPath>& indexPath) override;

private:
    void likeVideo(QPushButton* button, const std::shared_ptr<VideoListModel>& video);
    void shareVideo(const std::shared_ptr<VideoListModel>& video, const IndexPath& path);

    ViewController* page_;
    PersonHomeLists* lists_;
    PersonHomeProfile* profile_;
    PersonHomeVideoPlayer* player_;
    VideoDetailViewControllerDelegate* detailDelegate_;
    std::function<void()> redraw_;
    // The share panels are the page's, wherever they were shown (or never were): they go with
    // the page.
    OwnedOverlay<VideoSharePanelView> shareView_;
    OwnedOverlay<TopicPersonQuestionSharePanelView> personShareView_;
};
