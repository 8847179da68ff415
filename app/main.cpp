#include "app/config/LumekoIdentity.h"
#include "core/app/AppStartup.h"
#include "core/app/WeChatPayRoute.h"
#include "feeds/FeedsScreens.h"
#include "people/PeopleScreens.h"
#include "people/PersonScreens.h"
#include "playback/PlaybackScreens.h"
#include "qa/QaScreens.h"
#include "recording/RecordingScreens.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    LumekoIdentity::install();
    QApplication app(argc, argv);
    PeopleScreens::install();
    PlaybackScreens::install();
    RecordingScreens::install();
    FeedsScreens::install();
    QaScreens::install();
    PersonScreens::install();
    WeChatPayRoute::setHandler(QaScreens::payResultHandler());
    AppStartup startup(app.arguments());
    if (!startup.launch())
        return 2;
    if (startup.handedOff())
        return 0;
    return app.exec();
}
