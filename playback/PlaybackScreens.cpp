#include "playback/PlaybackScreens.h"

#include "core/model/VedioListModel.h"
#include "playback/ReceivedGiftViewController.h"
#include "playback/VedioDetailViewController.h"
#include "playback/VideoDetailOpener.h"

void PlaybackScreens::install()
{
    VideoDetailOpener::setMaker([](std::shared_ptr<VedioListModel> item) -> ViewController* {
        return new VedioDetailViewController(std::move(item));
    });
    ReceivedGiftViewController::registerNoticeScreen();
}
