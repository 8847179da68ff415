#include "playback/PlaybackScreens.h"

#include "core/model/VideoListModel.h"
#include "core/notices/NoticeRouter.h"
#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "platform/foundation/Dispatch.h"
#include "platform/media/MediaCodecs.h"
#include "platform/media/QtMedia.h"
#include "playback/ReceivedGiftViewController.h"
#include "playback/VideoDetailViewController.h"
#include "shared/SharedRoutes.h"

#include <QCoreApplication>

namespace {
// Long enough for the first frame and the rest of the start-up to have run.
constexpr qint64 modulesWarmUpDelayMs = 1500;
}

void PlaybackScreens::registerRoutes()
{
    Router::add(SharedRoutes::videoDetail,
                [](std::shared_ptr<VideoListModel> item,
                   VideoDetailViewControllerDelegate* delegate) -> ViewController* {
                    auto* detail = new VideoDetailViewController(std::move(item));
                    detail->setDelegate(delegate);
                    return detail;
                });
    Router::add(ShellRoutes::noticeScreen(NoticeRouter::giftsScreen), [](const NoticeRoute& route) -> ViewController* {
        auto* screen = new ReceivedGiftViewController;
        screen->setPresentedModally(route.presentedModally);
        return screen;
    });
}

void PlaybackScreens::warmUpMedia()
{
    // The media modules load on the pool once the app has started, so that neither the first
    // frame nor the first video waits for them.
    Dispatch::after(modulesWarmUpDelayMs, qApp, []() {
        Dispatch::global([]() {
            QtMedia::loaded();
            MediaCodecs::loaded();
        });
    });
}
