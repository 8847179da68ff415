/*
 * Carries out what the buttons of a video row and the page's share command ask for. toolTapped
 * finds the video by its section and either sends a like, opens the detail screen or shows the
 * share panel. That panel has this object as its delegate and comes back through removeVideo,
 * which updates the list, the player and the header's count together. Likes change the model only
 * once the server has accepted them.
 */
#include "people/PersonHomeVideoActions.h"

#include "core/net/LikeCommands.h"
#include "core/session/Session.h"
#include "people/PersonHomeLists.h"
#include "people/PersonHomeProfile.h"
#include "people/PersonHomeVideoPlayer.h"
#include "people/PersonPageVideoTableViewCell.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "playback/VideoDetailOpener.h"
#include "playback/VideoSharePanelView.h"
#include "shared/TopicPersonQuestionSharePanelView.h"

#include <QPushButton>

PersonHomeVideoActions::PersonHomeVideoActions(ViewController* page, PersonHomeLists* lists, PersonHomeProfile* profile,
                                               PersonHomeVideoPlayer* player,
                                               VideoDetailViewControllerDelegate* detailDelegate,
                                               std::function<void()> redraw)
    : QObject(page), page_(page), lists_(lists), profile_(profile), player_(player), detailDelegate_(detailDelegate),
      redraw_(std::move(redraw))
{
    // Built up front so that sharePanel has a panel to return from the start; the person's panel
    // waits for its first use.
    shareView_.reset(new VideoSharePanelView(QRect(QPoint(), DeviceProfile::screenSize())));
    shareView_->setDelegate(this);
}

// Defined here because the header only forward-declares the panel types, which must be complete
// where their owners destroy them.
PersonHomeVideoActions::~PersonHomeVideoActions() = default;

VideoSharePanelView* PersonHomeVideoActions::sharePanel() const
{
    return shareView_.get();
}

void PersonHomeVideoActions::toolTapped(QPushButton* button, const IndexPath& path)
{
    const PersonVideos& videos = lists_->videos();
    if (path.section < 0 || path.section >= videos.size())
        return;
    // A copy of the shared pointer, so the video outlives its removal from the list while a like
    // is still under way.
    const std::shared_ptr<VideoListModel> video = videos.at(path.section);
    const int tag = button->property("tag").toInt();
    if (tag == PersonPageVideoTableViewCell::Like)
        return likeVideo(button, video);
    if (tag == PersonPageVideoTableViewCell::Comment || tag == PersonPageVideoTableViewCell::Gifts)
        VideoDetailOpener::push(page_->navigationController(), video, detailDelegate_);
    else
        shareVideo(video, path);
}

void PersonHomeVideoActions::shareVideo(const std::shared_ptr<VideoListModel>& video, const IndexPath& path)
{
    const bool own = video->user_id.text() == Session::shared().sessionModel().user_id.text();
    shareView_->fill(own, video, path);
    NavigationController* navigation = page_->navigationController();
    // Changing a widget's parent hides it in Qt, so show has to come after this, and raise then
    // puts the panel above its siblings.
    shareView_->setParent(navigation ? navigation->view() : page_->view());
    shareView_->setGeometry(QRect(QPoint(), DeviceProfile::screenSize()));
    shareView_->show();
    shareView_->raise();
}

void PersonHomeVideoActions::likeVideo(QPushButton* button, const std::shared_ptr<VideoListModel>& video)
{
    QPointer<QPushButton> shown(button);
    // Stays disabled until the reply, so a second tap can't send another request based on the same
    // old state.
    button->setEnabled(false);
    const bool liked = video->isLiked();
    LikeCommands::setLiked(
        video->video_id.text(), !liked, this,
        [this, shown, video, liked]() {
            video->setLiked(!liked);
            // `liked` is the state before the tap: an unliked video with 12 likes goes to 13, a
            // liked one to 11.
            video->praise_count = QString::number(video->praise_count.intValue() + (liked ? -1 : 1));
            if (shown)
                shown->setEnabled(true);
            redraw_();
        },
        [shown](const CommandFailure& failure) {
            if (shown)
                shown->setEnabled(true);
            CommandFailure::showRefusal(failure);
        });
}

void PersonHomeVideoActions::removeVideo(const std::optional<IndexPath>& indexPath)
{
    PersonVideos& videos = lists_->videos();
    if (!indexPath || indexPath->section < 0 || indexPath->section >= videos.size())
        return;
    videos.removeAt(indexPath->section);
    // Once a video is removed, the next one takes over its section. The player is released before
    // the redraw, or that video would pass for the playing one.
    if (player_->playingPath() && player_->playingPath()->section == indexPath->section)
        player_->release();
    redraw_();
    profile_->changeCount(PersonHomeLists::Videos, -1);
}

void PersonHomeVideoActions::sharePerson()
{
    const UserInfoModel& person = profile_->person();
    // Without a name, as before the record has loaded, there is nothing to share yet.
    if (person.user_name.text().isEmpty())
        return;
    page_->view()->setFocus();
    // Created once and kept, but filled anew each time, since the record may have changed in
    // between.
    if (!personShareView_)
        personShareView_.reset(new TopicPersonQuestionSharePanelView(QRect(QPoint(), DeviceProfile::screenSize())));
    personShareView_->fill(TopicPersonQuestionSharePanelView::Kind::Person, person);
    if (Window* window = Window::current())
        window->addOverlay(personShareView_.get());
    personShareView_->show();
    personShareView_->raise();
}
