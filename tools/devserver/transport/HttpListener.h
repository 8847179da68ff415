#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

class CappedHttpServer;

namespace httplib {
struct Request;
struct Response;
class ContentReader;
}

// The dev server's HTTP side on its own thread: binds the address, listens with the system's
// backlog and answers each connection on a thread of its own (see CappedHttpServer). A body
// longer than its route takes is refused by its announced length before any of it is read, and a
// body of no announced length is not read at all.
class HttpListener {
public:
    using RawHandler = std::function<void(const httplib::Request&, httplib::Response&)>;
    // A handler that reads the body itself, as it arrives, from the reader it is given.
    using ReadingHandler =
        std::function<void(const httplib::Request&, httplib::Response&, const httplib::ContentReader&)>;

    // `commandPath` takes bodies of up to `maxCommandBytes`, every other path up to
    // `maxOtherBytes`; each read and write waits at most `timeoutSeconds`.
    HttpListener(std::string commandPath, qint64 maxCommandBytes, qint64 maxOtherBytes, int timeoutSeconds);
    ~HttpListener();

    void get(const QString& pattern, RawHandler handler);
    void post(const QString& pattern, RawHandler handler);
    void post(const QString& pattern, ReadingHandler handler);
    // Called by a handler that answers before it has read the whole body (a refusal): the
    // connection then lets the client finish sending, so that it hears the answer.
    static void answeringBeforeBody();
    // How long a connection may wait for the rest of its request; set before start().
    void setReadTimeout(int seconds);

    // Listens on `address`:`port` (any free port for 0) with at most `connectionCap` open
    // connections, each given `headDeadlineSeconds` for its request head. The bound port, or
    // none when the address cannot be bound.
    std::optional<quint16> start(quint16 port, const QString& address, int connectionCap, int headDeadlineSeconds);
    void stop();

private:
    bool refuseOverlongBody(const httplib::Request& request, httplib::Response& response) const;

    std::unique_ptr<CappedHttpServer> server_;
    std::thread thread_;
    std::string commandPath_;
    qint64 maxCommandBytes_;
    qint64 maxOtherBytes_;
};
