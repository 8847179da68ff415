#include "core/app/AppStartup.h"

#include "core/app/AppDelegate.h"
#include "core/app/UrlHandOff.h"
#include "core/notices/NoticeStore.h"
#include "core/ui/TextInputMenus.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/services/Analytics.h"
#include "platform/services/LocalNotificationCenter.h"
#include "platform/ui/AppLifecycle.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/SystemLanguage.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDBusConnection>
#include <QFontDatabase>
#include <QStyleFactory>
#include <QTextStream>
#include <QUrl>

AppStartup::AppStartup(const QStringList& arguments) : arguments_(arguments) {}

AppStartup::~AppStartup() = default;

void AppStartup::applyAppearance()
{
    SystemLanguage::install();
    TextInputMenus::install();
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // The system's font list knows an installed font already; reading the file again to add it
    // cost the first frame several milliseconds, so the file is added only where it is not known.
    const QString family = QStringLiteral("WenQuanYi Micro Hei");
    QString chosen = QFontDatabase::hasFamily(family) ? family : QString();
    if (chosen.isEmpty()) {
        const int id = QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
        chosen = id >= 0 ? QFontDatabase::applicationFontFamilies(id).value(0) : QString();
    }
    // The colour emoji font stands behind every text, so an emoji in a name, a comment or the
    // input box is drawn in colour as on the emoji keyboard, not as a grey outline.
    QStringList families{QStringLiteral("Noto Color Emoji")};
    if (!chosen.isEmpty())
        families.prepend(chosen);
    QFont font = QApplication::font();
    font.setFamilies(families);
    font.setPixelSize(14);
    QApplication::setFont(font);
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
    parser.addOption({"grab",
                      "Save a picture of the window to this PNG file after --grab-delay, then quit "
                      "(for checking a headless run).",
                      "file"});
    parser.addOption({"grab-delay",
                      "Milliseconds before --grab takes its picture (default 4000); 0 takes the first "
                      "frame.",
                      "ms", "4000"});
    parser.addPositionalArgument("url", "A URL to open in the app; a copy already running takes it.", "[url]");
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
        const QString server = parser.value("server");
        // The store page served by the app server moves with it; a page elsewhere stays.
        QUrl storePage(Configuration::value("server/store_page"));
        if (storePage.authority() == Configuration::value("server/host")) {
            storePage.setAuthority(server);
            Configuration::setOverride("server/store_page", storePage.toString());
        }
        for (const char* key : {"server/host", "server/web_host", "server/upload_host"})
            Configuration::setOverride(key, server);
    }

    const QString url = parser.positionalArguments().value(0);
    if (parser.positionalArguments().size() > 1) {
        QTextStream(stderr) << "lumeko: give at most one URL\n";
        return false;
    }
    if (!url.isEmpty()) {
        switch (UrlHandOff::send(url)) {
        case UrlHandOff::SendResult::Handed:
            handedOff_ = true;
            return true;
        case UrlHandOff::SendResult::Refused:
            QTextStream(stderr) << "lumeko: the running app did not take the URL\n";
            return false;
        case UrlHandOff::SendResult::NoRunningApp:
            break;
        }
    }

    applyAppearance();

    followApplicationState();
    finishWritesAtQuit();
    // A notice that comes while the window is away shows on the desktop, where the user can
    // open it; without a notification service it shows nowhere.
    LocalNotificationCenter::shared().showOnDesktop(QDBusConnection::sessionBus(), QStringLiteral("卢米可"));
    delegate_ = std::make_unique<AppDelegate>();
    if (!delegate_->didFinishLaunchingWithOptions())
        return false;
    listenForUrls();
    // A URL that started the app is opened once the start-up is done, as when it came later.
    if (!url.isEmpty()) {
        const QUrl opened = UrlHandOff::parse(url.toUtf8());
        if (opened.isValid())
            Dispatch::main(delegate_.get(), [this, opened]() { delegate_->openURL(opened); });
        else
            QTextStream(stderr) << "lumeko: not a URL: " << url << Qt::endl;
    }
    if (parser.isSet("grab"))
        grabLater(parser.value("grab"), parser.value("grab-delay").toLongLong());
    return true;
}

void AppStartup::listenForUrls()
{
    AppDelegate* delegate = delegate_.get();
    urlHandOff_ = std::make_unique<UrlHandOff>([delegate](const QUrl& url) { delegate->openURL(url); });
    // Without the socket the app still runs; only later starts with a URL cannot reach it.
    if (!urlHandOff_->listen())
        QTextStream(stderr) << "lumeko: URLs from other starts cannot reach this one: " << urlHandOff_->errorString()
                            << Qt::endl;
}

void AppStartup::grabLater(const QString& file, qint64 delayMs)
{
    auto grab = [this, file]() {
        const bool saved = delegate_->window()->grab().save(file, "PNG");
        QTextStream(saved ? stdout : stderr)
            << (saved ? "lumeko: window saved to " : "lumeko: cannot write ") << file << Qt::endl;
        Dispatch::main(qApp, [saved]() { QCoreApplication::exit(saved ? 0 : 1); });
    };
    // No delay: the first frame, as it is painted before the rest of the start-up runs.
    if (delayMs <= 0)
        return grab();
    Dispatch::after(delayMs, qApp, grab);
}

void AppStartup::finishWritesAtQuit()
{
    // Reports and notices kept for a later write reach their files before the app ends.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, []() {
        Analytics::shared().flush();
        NoticeStore::waitForWrites();
    });
}

void AppStartup::followApplicationState()
{
    // The desktop's idea of the app's state drives the phone's: a focused window is active, an
    // unfocused one inactive; the window itself tells when it is minimised or hidden (the
    // background).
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
