/*
 * Runs start-up in order, then the event loop; a failed launch exits with 2.
 */
#include "app/config/LumekoIdentity.h"
#include "app/routes/AppRoutes.h"
#include "core/app/AppStartup.h"
#include "playback/PlaybackScreens.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    LumekoIdentity::install();
    QApplication app(argc, argv);
    AppRoutes::registerAll();
    PlaybackScreens::warmUpMedia();
    AppStartup startup(app.arguments());
    if (!startup.launch())
        return 2;
    // A hand-off still counts as a successful launch, so it is checked separately here.
    if (startup.handedOff())
        return 0;
    return app.exec();
}
