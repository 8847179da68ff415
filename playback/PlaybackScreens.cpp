#include "playback/PlaybackScreens.h"

#include "core/model/VideoListModel.h"
#include "playback/ReceivedGiftViewController.h"
#include "playback/VideoDetailViewController.h"
#include "playback/VideoDetailOpener.h"

void PlaybackScreens::install()
{
    VideoDetailOpener::setMaker([](std::shared_ptr<VideoListModel> item) -> ViewController* {
        return new VideoDetailViewController(std::move(item));
    });
    ReceivedGiftViewController::registerNoticeScreen();
}
