/*
 * Gives the router the combined route names of three lists, then has each screen folder register
 * its own screens.
 */
#include "app/routes/AppRoutes.h"

#include "core/accounts/AccountRoutes.h"
#include "core/accounts/AccountScreens.h"
#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "feeds/FeedsScreens.h"
#include "people/PeopleScreens.h"
#include "playback/PlaybackScreens.h"
#include "qa/QaScreens.h"
#include "recording/RecordingScreens.h"
#include "shared/SharedRoutes.h"

void AppRoutes::registerAll()
{
    // A name added to any of these lists needs a screen registered below, or start-up refuses to
    // run.
    Router::expect(ShellRoutes::names() + AccountRoutes::names() + SharedRoutes::names());
    AccountScreens::registerRoutes();
    PlaybackScreens::registerRoutes();
    RecordingScreens::registerRoutes();
    FeedsScreens::registerRoutes();
    QaScreens::registerRoutes();
    PeopleScreens::registerRoutes();
}
