#include "core/app/AppStartup.h"
#include "feeds/FeedsScreens.h"
#include "people/PeopleScreens.h"
#include "playback/PlaybackScreens.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    PeopleScreens::install();
    PlaybackScreens::install();
    FeedsScreens::install();
    AppStartup startup(app.arguments());
    if (!startup.launch())
        return 2;
    return app.exec();
}
