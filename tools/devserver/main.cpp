/*
 * Runs the dev server as a command-line program. main() checks the upload fault, the test
 * endpoints and the notice kinds first, then sets up one DevServer, starts it and its messaging
 * hub, stages the requested notices and stays in Qt's event loop until a signal ends it. A refused
 * value ends the program with status 2 and a failed setup step with 1, each after a line on
 * stderr. Signals reach the loop through a pipe, so the shutdown runs as ordinary code in main().
 */
#include "app/config/LumekoIdentity.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/MediaProbe.h"
#include "tools/devserver/routes/NoticeCommands.h"
#include "tools/devserver/routes/UploadFault.h"
#include "tools/devserver/transport/MessagingHub.h"
#include "tools/devserver/world/ActionNotices.h"
#include "tools/devserver/world/SampleNotices.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

namespace {
// Read end, then write end. Global, because a signal handler is given nothing but the signal
// number.
int signalPipe[2] = {-1, -1};

// SIGINT and SIGTERM end the event loop through a pipe (all a signal handler may safely do);
// a second one ends the process at once.
void onSignal(int)
{
    // Static, so the second signal finds what the first one left; volatile sig_atomic_t is a type
    // a handler may write.
    static volatile std::sig_atomic_t seen = 0;
    if (seen)
        _exit(0);
    seen = 1;
    const char byte = 1;
    [[maybe_unused]] const auto written = write(signalPipe[1], &byte, 1);
}

// Needs the application object, which owns the notifier. A signal that comes before app.exec() is
// not lost: its byte stays in the pipe and the notifier fires once the loop runs.
void quitOnSignals()
{
    // Without a pipe no handler is installed, so both signals keep their default action and end
    // the process.
    if (pipe(signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, &QCoreApplication::quit);
    // Installed last, so that the handler finds the pipe open.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
}

// Connections still being served get a moment to finish (a stalled client would hold its own
// up to the read timeout); then the process ends regardless. Nothing of it lives on disk.
void endWithin(std::chrono::milliseconds grace)
{
    // Detached, so main() can return sooner and end the process with its own status. When the
    // grace runs out first, the status is 0 whatever the event loop returned.
    std::thread([grace]() {
        std::this_thread::sleep_for(grace);
        _exit(0);
    }).detach();
}

// The match is exact, so "Any" gives nothing, which main() answers with a usage error.
std::optional<DevServer::TestEndpoints> testEndpoints(const QString& name)
{
    if (name == QLatin1String("loopback"))
        return DevServer::TestEndpoints::Loopback;
    if (name == QLatin1String("any"))
        return DevServer::TestEndpoints::Anyone;
    if (name == QLatin1String("off"))
        return DevServer::TestEndpoints::Nobody;
    return std::nullopt;
}
}

int main(int argc, char* argv[])
{
    // Qt picks its platform plugin while QGuiApplication is constructed, so this comes before it.
    // A value the caller has set stays; offscreen needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The server answers the app's own configuration: its messaging key, salts and hosts.
    LumekoIdentity::install();
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Lumeko dev server: the app server and object store on loopback.");
    parser.addHelpOption();
    parser.addOption({"port", "Port to listen on (default 8765).", "port", "8765"});
    parser.addOption({"address", "Address to bind (default 127.0.0.1).", "address", "127.0.0.1"});
    parser.addOption({"update", "What getclientversion answers: none, normal or forced.", "mode", "none"});
    parser.addOption({"messaging-port", "Port of the messaging hub (default: any free port).", "port", "0"});
    parser.addOption({"notice",
                      "Have a sample account do what a notice of this kind tells of, to --notice-user "
                      "(repeatable; \"all\" for every kind there is something to tell of). "
                      "It waits for the user's messaging connection.",
                      "kind"});
    parser.addOption({"notice-user", "Who receives the --notice notices (default 10001).", "user-id", "10001"});
    parser.addOption({"test-endpoints",
                      "Who may use /devserver/notice, /devserver/kick and /devserver/revoke-token: "
                      "loopback (default), any or off.",
                      "who", "loopback"});
    parser.addOption({"messaging-app-key",
                      "An app key the messaging hub answers (repeatable; default: the app's "
                      "configured \"messaging/app_key\").",
                      "key"});
    parser.addOption({"record", "How many received envelopes to keep for inspection (default 200).", "count", "200"});
    parser.addOption({"log", "Append each envelope received to FILE, one JSON line each, tokens masked.", "file"});
    parser.addOption({"upload-fault",
                      "How the object store answers uploads: " + UploadFault::names() + " (default none).", "fault",
                      "none"});
    parser.addOption({"data",
                      "Keep the server's state (follows, notices, questions, orders, uploads) in DIR, so a "
                      "restart keeps it; without it the state lives in memory.",
                      "dir"});
    // Prints the text and exits by itself on --help or an unknown option.
    parser.process(app);

    const auto uploadFault = UploadFault::parse(parser.value("upload-fault"));
    if (!uploadFault) {
        QTextStream(stderr) << "lumeko-devserver: --upload-fault is one of " << UploadFault::names() << '\n';
        return 2;
    }

    const auto endpoints = testEndpoints(parser.value("test-endpoints"));
    if (!endpoints) {
        QTextStream(stderr) << "lumeko-devserver: --test-endpoints is one of loopback, any, off\n";
        return 2;
    }

    // "all" is replaced by the full list of kinds, other words are added as given. Repeats are
    // kept, so a kind named twice is staged twice.
    QStringList notices;
    for (const QString& kind : parser.values("notice")) {
        if (kind != QLatin1String("all") && !SampleNotices::isKind(kind)) {
            QTextStream(stderr) << "lumeko-devserver: unknown notice kind " << kind
                                << "; one of: " << SampleNotices::kinds().join(", ") << '\n';
            return 2;
        }
        notices += kind == QLatin1String("all") ? SampleNotices::kinds() : QStringList{kind};
    }

    DevServer server;
    // The data folder comes before the other settings and before start(), so a refused one ends
    // the program with nothing listening yet. An empty refusal means it was taken.
    if (parser.isSet("data"))
        if (const QString refusal = server.useDataFolder(parser.value("data")); !refusal.isEmpty()) {
            QTextStream(stderr) << "lumeko-devserver: refusing the data file " << refusal << "; it was left as it is\n";
            return 1;
        }
    server.data().setClientUpdate(parser.value("update"));
    server.setTestEndpoints(*endpoints);
    server.data().setUploadFault(*uploadFault);
    server.setRecordLimit(parser.value("record").toInt());
    if (parser.isSet("messaging-app-key"))
        server.messaging().setAppKeys(parser.values("messaging-app-key"));
    // Set before start(), so the first envelope received is logged too.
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
        QTextStream(stderr) << "lumeko-devserver: cannot start the messaging hub on " << parser.value("address") << ':'
                            << parser.value("messaging-port") << '\n';
        return 1;
    }
    // Said once, at start, rather than found out by the first clip uploaded.
    if (const QString missing = MediaProbe::clipProbeProblem(); !missing.isEmpty())
        QTextStream(stderr) << "lumeko-devserver: " << missing
                            << "; every clip upload is answered with a server error\n";
    // Only after both the server and the hub have started.
    for (const QString& kind : notices)
        ActionNotices::staged(server, parser.value("notice-user"), kind);
    // Printed once both are up, and Qt::endl flushes, so a script reading it through a pipe can
    // connect as soon as it sees the line.
    QTextStream(stdout) << "lumeko-devserver listening on http://" << parser.value("address") << ':' << server.port()
                        << ", messaging hub on " << server.messaging().serverAddress() << Qt::endl;
    quitOnSignals();
    const int status = app.exec();
    // The timer starts before stop(), which may wait for connections; started after it, the timer
    // would not limit that wait.
    endWithin(std::chrono::milliseconds(500));
    server.stop();
    return status;
}
