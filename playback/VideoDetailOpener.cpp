#include "playback/VideoDetailOpener.h"

#include "core/model/VideoListModel.h"
#include "platform/ui/NavigationController.h"
#include "playback/VideoDetailViewController.h"

VideoDetailOpener::Maker& VideoDetailOpener::maker()
{
    static Maker installed;
    return installed;
}

void VideoDetailOpener::setMaker(Maker made)
{
    maker() = std::move(made);
}

bool VideoDetailOpener::hasMaker()
{
    return bool(maker());
}

bool VideoDetailOpener::push(NavigationController* navigation, std::shared_ptr<VideoListModel> item,
                             VideoDetailViewControllerDelegate* delegate)
{
    if (!navigation || !item || !maker())
        return false;
    ViewController* screen = maker()(std::move(item));
    if (!screen)
        return false;
    if (auto* detail = qobject_cast<VideoDetailViewController*>(screen))
        detail->setDelegate(delegate);
    navigation->pushViewController(screen, true);
    return true;
}
