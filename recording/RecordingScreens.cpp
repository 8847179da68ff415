/*
 * Registers builders with the router for the recorder and the drafts box; each call makes a new
 * screen and tells it where the user came from before returning it.
 */
#include "recording/RecordingScreens.h"

#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "recording/DraftsViewController.h"
#include "recording/RecordingViewController.h"

void RecordingScreens::registerRoutes()
{
    Router::add(ShellRoutes::recorder, [](bool comeFromActivityDetail, const QString& activityId) -> ViewController* {
        auto* screen = new RecordingViewController;
        screen->setComeFromActivityDetail(comeFromActivityDetail);
        screen->setActivityId(activityId);
        return screen;
    });
    Router::add(ShellRoutes::draftsBox, [](bool comeFromQuestion) -> ViewController* {
        auto* box = new DraftsViewController;
        box->setComeFromQuestion(comeFromQuestion);
        return box;
    });
}
