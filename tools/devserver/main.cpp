#include "tools/devserver/DevServer.h"
#include "tools/devserver/MessagingHub.h"
#include "tools/devserver/NoticeCommands.h"
#include "tools/devserver/SampleNotices.h"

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
    parser.addOption({"messaging-port", "Port of the messaging hub (default: any free port).", "port", "0"});
    parser.addOption({"notice", "Send a sample notice of this kind (repeatable; \"all\" sends one of each). "
                                "It waits for the user's messaging connection.", "kind"});
    parser.addOption({"notice-user", "Who receives the --notice notices (default 10001).", "user-id", "10001"});
    parser.addOption({"log", "Append each envelope received to FILE, one JSON line each, tokens masked.", "file"});
    parser.process(app);

    QStringList notices;
    for (const QString& kind : parser.values("notice")) {
        if (kind != QLatin1String("all") && !SampleNotices::isKind(kind)) {
            QTextStream(stderr) << "lumeko-devserver: unknown notice kind " << kind << "; one of: "
                                << SampleNotices::kinds().join(", ") << '\n';
            return 2;
        }
        notices += kind == QLatin1String("all") ? SampleNotices::kinds() : QStringList{kind};
    }

    DevServer server;
    server.data().setClientUpdate(parser.value("update"));
    if (parser.isSet("log") && !server.logEnvelopesTo(parser.value("log"))) {
        QTextStream(stderr) << "lumeko-devserver: cannot write the log " << parser.value("log") << '\n';
        return 1;
    }
    if (!server.start(quint16(parser.value("port").toUInt()), parser.value("address"))) {
        QTextStream(stderr) << "lumeko-devserver: cannot listen on " << parser.value("address") << ':'
                            << parser.value("port") << '\n';
        return 1;
    }
    server.messaging().setListenAddress(parser.value("address"), quint16(parser.value("messaging-port").toUInt()));
    if (!server.messaging().ensureStarted()) {
        QTextStream(stderr) << "lumeko-devserver: cannot start the messaging hub\n";
        return 1;
    }
    for (const QString& kind : notices)
        NoticeCommands::sendNotice(server, parser.value("notice-user"), kind);
    QTextStream(stdout) << "lumeko-devserver listening on http://" << parser.value("address") << ':' << server.port()
                        << ", messaging hub on " << server.messaging().serverAddress() << Qt::endl;
    std::signal(SIGINT, [](int) { QCoreApplication::quit(); });
    std::signal(SIGTERM, [](int) { QCoreApplication::quit(); });
    return app.exec();
}
