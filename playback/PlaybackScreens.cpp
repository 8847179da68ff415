#include "playback/PlaybackScreens.h"

#include "core/model/VideoListModel.h"
#include "platform/foundation/Dispatch.h"
#include "platform/media/MediaCodecs.h"
#include "platform/media/QtMedia.h"
#include "playback/ReceivedGiftViewController.h"
#include "playback/VideoDetailOpener.h"
#include "playback/VideoDetailViewController.h"

#include <QCoreApplication>

namespace {
// Long enough for the first frame and the rest of the start-up to have run.
constexpr qint64 modulesWarmUpDelayMs = 1500;
}

void PlaybackScreens::install()
{
    VideoDetailOpener::setMaker([](std::shared_ptr<VideoListModel> item) -> ViewController* {
        return new VideoDetailViewController(std::move(item));
    });
    ReceivedGiftViewController::registerNoticeScreen();
    // The media modules load on the pool once the app has started, so that neither the first
    // frame nor the first video waits for them.
    Dispatch::after(modulesWarmUpDelayMs, qApp, []() {
        Dispatch::global([]() {
            QtMedia::loaded();
            MediaCodecs::loaded();
        });
    });
}
