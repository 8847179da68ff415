/*
 * Decides from an item's kind which page a tap pushes onto the host's navigation stack. Videos go
 * through VideoDetailOpener with the caller's delegate, while topics and questions are opened by
 * route with their id.
 */
#include "feeds/WaterfallOpener.h"

#include "core/model/VideoListModel.h"
#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/NavigationController.h"
#include "playback/VideoDetailOpener.h"

const QString WaterfallOpener::removedVideoText = QStringLiteral("此视频已被移除！");

void WaterfallOpener::openItem(ViewController* host, const std::shared_ptr<VideoListModel>& item, bool asVideo,
                               VideoDetailViewControllerDelegate* detailDelegate)
{
    NavigationController* navigation = host ? host->navigationController() : nullptr;
    // A host that is gone or outside a navigation stack, or a null item, makes the tap do nothing.
    if (!navigation || !item)
        return;
    const VideoListModel::Kind kind = asVideo ? VideoListModel::Kind::Video : item->kind();
    if (kind == VideoListModel::Kind::Video) {
        // With asVideo set, a topic or question item comes here too, so one without a video
        // address gets the message and nothing is pushed.
        if (item->video_uri.isEmpty())
            return SharedHelpers::showMessage(removedVideoText);
        VideoDetailOpener::push(navigation, item, detailDelegate);
        return;
    }
    if (kind == VideoListModel::Kind::SpecialTopic) {
        navigation->pushViewController(Router::open(ShellRoutes::topicPage, item->activity_id.text(),
                                                    item->activity_note.text()),
                                       true);
        return;
    }
    navigation->pushViewController(Router::open(ShellRoutes::questionDetail, item->question_id.text()), true);
}
