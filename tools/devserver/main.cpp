#include "tools/devserver/DevServer.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>
#include <csignal>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Lumeko dev server: the app server and object store on loopback.");
    parser.addHelpOption();
    parser.addOption({"port", "Port to listen on (default 8765).", "port", "8765"});
    parser.addOption({"address", "Address to bind (default 127.0.0.1).", "address", "127.0.0.1"});
    parser.addOption({"update", "What getclientversion answers: none, normal or forced.", "mode", "none"});
    parser.process(app);

    DevServer server;
    server.data().setClientUpdate(parser.value("update"));
    if (!server.start(quint16(parser.value("port").toUInt()), parser.value("address"))) {
        QTextStream(stderr) << "lumeko-devserver: cannot listen on " << parser.value("address") << ':'
                            << parser.value("port") << '\n';
        return 1;
    }
    QTextStream(stdout) << "lumeko-devserver listening on http://" << parser.value("address") << ':' << server.port()
                        << Qt::endl;
    std::signal(SIGINT, [](int) { QCoreApplication::quit(); });
    std::signal(SIGTERM, [](int) { QCoreApplication::quit(); });
    return app.exec();
}
