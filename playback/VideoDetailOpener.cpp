#include "playback/VideoDetailOpener.h"

#include "core/model/VideoListModel.h"
#include "platform/ui/NavigationController.h"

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

bool VideoDetailOpener::push(NavigationController* navigation, std::shared_ptr<VideoListModel> item)
{
    if (!navigation || !item || !maker())
        return false;
    ViewController* screen = maker()(std::move(item));
    if (!screen)
        return false;
    navigation->pushViewController(screen, true);
    return true;
}
