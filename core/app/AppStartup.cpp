#include "core/app/AppStartup.h"

#include "core/app/AppDelegate.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/AppLifecycle.h"
#include "platform/ui/DeviceProfile.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFontDatabase>
#include <QStyleFactory>
#include <QTextStream>

AppStartup::AppStartup(const QStringList& arguments) : arguments_(arguments) {}

AppStartup::~AppStartup() = default;

void AppStartup::applyAppearance()
{
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    const QStringList candidates{"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
    for (const QString& path : candidates) {
        const int id = QFontDatabase::addApplicationFont(path);
        if (id >= 0) {
            QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
            font.setPixelSize(14);
            QApplication::setFont(font);
            break;
        }
    }
}

bool AppStartup::launch()
{
    QCoreApplication::setOrganizationName("quorvalabs");
    QCoreApplication::setApplicationName("lumeko");
    QCoreApplication::setApplicationVersion(LUMEKO_SHORT_VERSION);

    QCommandLineParser parser;
    parser.setApplicationDescription("Lumeko, the sports short-video app.");
    parser.addHelpOption();
    parser.addOption({"home", "The app's private home folder (default: LUMEKO_HOME or the user's app data).", "dir"});
    parser.addOption({"screen", "The phone screen in points, for example 375x667 or 320x480.", "size"});
    parser.addOption({"server", "The app server as host:port (default: the configuration).", "host"});
    parser.process(arguments_);

    if (parser.isSet("home"))
        Sandbox::setRoot(parser.value("home"));
    if (parser.isSet("screen")) {
        const QSize size = DeviceProfile::parse(parser.value("screen"));
        if (!size.isValid()) {
            QTextStream(stderr) << "lumeko: --screen wants WIDTHxHEIGHT, for example 375x667\n";
            return false;
        }
        DeviceProfile::setScreenSize(size);
    }
    if (parser.isSet("server")) {
        for (const char* key : {"server/host", "server/web_host", "server/upload_host"})
            Configuration::setOverride(key, parser.value("server"));
    }

    applyAppearance();

    followApplicationState();
    delegate_ = std::make_unique<AppDelegate>();
    return delegate_->didFinishLaunchingWithOptions();
}

void AppStartup::followApplicationState()
{
    // The desktop's idea of the app's state drives the phone's: a focused window is active, an
    // unfocused one inactive, a hidden or minimised one in the background.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, qApp, [](Qt::ApplicationState state) {
        AppLifecycle& lifecycle = AppLifecycle::shared();
        switch (state) {
        case Qt::ApplicationActive:
            lifecycle.becomeActive();
            break;
        case Qt::ApplicationInactive:
            lifecycle.resignActive();
            break;
        case Qt::ApplicationHidden:
        case Qt::ApplicationSuspended:
            lifecycle.enterBackground();
            break;
        }
    });
}
