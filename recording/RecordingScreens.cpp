#include "recording/RecordingScreens.h"

#include "core/shell/DraftsBoxFactory.h"
#include "core/shell/RecorderFactory.h"
#include "recording/DraftsViewController.h"
#include "recording/PublishScreenFactory.h"
#include "recording/PublishViewController.h"
#include "recording/RecordingViewController.h"

void RecordingScreens::install()
{
    RecorderFactory::setMaker([](bool comeFromActivityDetail, const QString& activityId) -> ViewController* {
        auto* screen = new RecordingViewController;
        if (comeFromActivityDetail)
            screen->setComeFromActivityDetail(QStringLiteral("YES"));
        screen->setActivityId(activityId);
        return screen;
    });
    PublishScreenFactory::setMaker(
        [](const PublishRequest& request) -> ViewController* { return new PublishViewController(request); });
    DraftsBoxFactory::setMaker([](bool comeFromQuestion) -> ViewController* {
        auto* box = new DraftsViewController;
        box->setComeFromQuestion(comeFromQuestion);
        return box;
    });
}
