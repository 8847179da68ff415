#include "playback/VideoDetailOpener.h"

#include "core/model/VideoListModel.h"
#include "core/shell/Router.h"
#include "platform/ui/NavigationController.h"
#include "shared/SharedRoutes.h"

bool VideoDetailOpener::push(NavigationController* navigation, std::shared_ptr<VideoListModel> item,
                             VideoDetailViewControllerDelegate* delegate)
{
    if (!navigation || !item)
        return false;
    ViewController* screen = Router::open(SharedRoutes::videoDetail, std::move(item), delegate);
    if (!screen)
        return false;
    navigation->pushViewController(screen, true);
    return true;
}
