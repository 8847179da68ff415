/*
 * Carries out what the feed's rows ask for. Each handler that gets a path looks its item up again
 * through the screen, by section, and does nothing when there is none, so a path that has outlived
 * its row is harmless. Pages are pushed on the screen's own navigation controller, and the one
 * share panel made by build() is filled again for each item.
 */
#include "feeds/FollowingFeedActions.h"

#include "core/session/Session.h"
#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "feeds/FeedLikeAction.h"
#include "feeds/FeedSharePresenter.h"
#include "feeds/FollowingFeedViewController.h"
#include "feeds/WaterfallOpener.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "shared/SharedRoutes.h"

#include <QPushButton>

// The screen is also the QObject parent, so this object does not outlive the screen it points to.
FollowingFeedActions::FollowingFeedActions(FollowingFeedViewController* screen) : QObject(screen), screen_(screen) {}

void FollowingFeedActions::build()
{
    shareView_.reset(new VideoSharePanelView(QRect(QPoint(0, 0), DeviceProfile::screenSize())));
    shareView_->hide();
}

void FollowingFeedActions::payOrOpenQuestion(const IndexPath& path)
{
    const auto item = screen_->itemAt(path.section);
    // Only items of type "3" are handled as questions; a tap on another kind ends here.
    if (!item || item->element_type.text() != QLatin1String("3"))
        return;
    if (item->question_id.text().isEmpty()) {
        AlertCenter::shared().show(
            {QString(), FollowingFeedViewController::noQuestionText, {QStringLiteral("确定")}, 0, {}});
        return;
    }
    if (NavigationController* navigation = screen_->navigationController())
        navigation->pushViewController(Router::open(ShellRoutes::questionDetail, item->question_id.text()), true);
}

void FollowingFeedActions::enterHomePage(const QString& userId)
{
    if (NavigationController* navigation = screen_->navigationController())
        navigation->pushViewController(Router::open(SharedRoutes::personHome, userId, nullptr), true);
}

void FollowingFeedActions::openPersonPage(const IndexPath& path, Place place)
{
    const auto item = screen_->itemAt(path.section);
    if (!item)
        return;
    if (place == Place::Avatar)
        return enterHomePage(item->user_id.text());
    // A place other than the avatar opens the item itself, with this object passed along as the
    // delegate whose reloadFirstPage the detail can call.
    WaterfallOpener::openItem(screen_, item, true, this);
}

void FollowingFeedActions::playVideo(const IndexPath& path)
{
    screen_->playVideo(path);
}

void FollowingFeedActions::shareVideo(const IndexPath& path)
{
    const auto item = screen_->itemAt(path.section);
    if (!item)
        return;
    // Whether the video is the viewer's own is worked out at each opening, since the panel serves
    // all rows.
    const bool own = Session::shared().isCurrentUser(item->user_id.text());
    FeedSharePresenter::present(shareView_.get(), own, item, path);
}

void FollowingFeedActions::like(const IndexPath& path, QPushButton* likeButton)
{
    const auto item = screen_->itemAt(path.section);
    if (!item)
        return;
    // Disabled until the answer, so a second tap cannot send the same like twice; FeedLikeAction
    // enables it again.
    likeButton->setEnabled(false);
    FeedLikeAction::send(item, likeButton, this, [screen = screen_]() { screen->reloadTable(); });
}

void FollowingFeedActions::reloadFirstPage()
{
    screen_->reloadFirstPage();
}
