#pragma once

#include "tools/devserver/SampleData.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QMap>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class MessagingHub;

namespace httplib {
class Server;
struct Request;
struct Response;
}

struct ReceivedRequest {
    QString command;
    QVariantMap envelope;
    QMap<QString, QString> form;
};

// A stand-in for the app server and the object store on loopback. It speaks the app's wire
// protocol, routes by "command" and answers from its sample data. Tests run it in-process,
// replace or break single commands and read every envelope it received.
class DevServer {
public:
    using Handler = std::function<QVariantMap(const QVariantMap& envelope)>;
    using RawHandler = std::function<void(const httplib::Request&, httplib::Response&)>;

    DevServer();
    ~DevServer();

    bool start(quint16 port = 0, const QString& address = QStringLiteral("127.0.0.1"));
    void stop();
    quint16 port() const { return port_; }
    QString host() const;
    QString url(const QString& path) const { return "http://" + host() + path; }

    // Commands: the built-in routes, and what a test puts over them.
    void route(const QString& command, Handler handler);
    void overrideCommand(const QString& command, Handler handler);
    void failCommand(const QString& command, int httpStatus = 500);
    void delayCommand(const QString& command, int milliseconds);
    void garbageCommand(const QString& command, const QByteArray& body);
    void clearOverrides();

    // Other endpoints (uploads, media, pages).
    void get(const QString& pattern, RawHandler handler);
    void post(const QString& pattern, RawHandler handler);
    // A file served at /media/<name>.
    void putMedia(const QString& name, const QByteArray& bytes, const QString& contentType);
    void putPage(const QString& path, const QString& html);

    // Appends each envelope received to the file as one JSON line, every token masked; false
    // when the file cannot be opened.
    bool logEnvelopesTo(const QString& path);
    static QVariant maskedTokens(const QVariant& tree);

    QList<ReceivedRequest> received() const;
    QList<ReceivedRequest> received(const QString& command) const;
    std::optional<ReceivedRequest> last(const QString& command) const;
    int count(const QString& command) const { return int(received(command).size()); }
    void clearReceived();

    SampleData& data() { return data_; }
    // The messaging service's stand-in (notices, token checks, kicks).
    MessagingHub& messaging() { return *messaging_; }

    static QVariantMap ok(const QVariantMap& data = {});
    static QVariantMap ok(const QVariant& data);
    static QVariantMap fail(const QString& errtext, const QString& status = QStringLiteral("1"));

private:
    void handleCommand(const httplib::Request& request, httplib::Response& response);

    struct Fault {
        int httpStatus = 0;
        int delayMs = 0;
        std::optional<QByteArray> garbage;
    };

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    quint16 port_ = 0;
    mutable std::mutex mutex_;
    QHash<QString, Handler> routes_;
    QHash<QString, Handler> overrides_;
    QHash<QString, Fault> faults_;
    QHash<QString, QPair<QByteArray, QString>> media_;
    QHash<QString, QString> pages_;
    QList<ReceivedRequest> received_;
    std::unique_ptr<QFile> log_;
    SampleData data_;
    std::unique_ptr<MessagingHub> messaging_;
};
