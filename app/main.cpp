#include "core/app/AppStartup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    AppStartup startup(app.arguments());
    if (!startup.launch())
        return 2;
    return app.exec();
}
