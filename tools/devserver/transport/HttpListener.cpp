#include "tools/devserver/transport/HttpListener.h"

#include "tools/devserver/transport/CappedHttpServer.h"
#include "tools/devserver/transport/ConnectionThreads.h"

#include <QDir>
#include <QFileInfo>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {
// The library listens with a backlog of five, so a burst of clients would be reset: the socket
// bound to `port` listens again with the system's own limit.
void widenBacklog(quint16 port)
{
    for (const QFileInfo& entry : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System)) {
        bool number = false;
        const int fd = entry.fileName().toInt(&number);
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        int listening = 0;
        socklen_t flagLength = sizeof listening;
        if (!number || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0
            || getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &flagLength) != 0 || !listening)
            continue;
        const quint16 bound = address.ss_family == AF_INET
            ? ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port)
            : address.ss_family == AF_INET6 ? ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port)
                                            : 0;
        if (bound == port)
            ::listen(fd, SOMAXCONN);
    }
}
}

HttpListener::HttpListener(std::string commandPath, qint64 maxCommandBytes, qint64 maxOtherBytes, int timeoutSeconds)
    : server_(std::make_unique<CappedHttpServer>()), commandPath_(std::move(commandPath)),
      maxCommandBytes_(maxCommandBytes), maxOtherBytes_(maxOtherBytes)
{
    // One request per connection: a stop never waits for idle keep-alive connections.
    server_->set_keep_alive_max_count(1);
    server_->set_read_timeout(timeoutSeconds);
    server_->set_write_timeout(timeoutSeconds);
    server_->set_payload_max_length(size_t(qMax(maxCommandBytes, maxOtherBytes)));
    server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        return refuseOverlongBody(req, res) ? httplib::Server::HandlerResponse::Handled
                                            : httplib::Server::HandlerResponse::Unhandled;
    });
}

HttpListener::~HttpListener()
{
    stop();
}

void HttpListener::get(const QString& pattern, RawHandler handler)
{
    server_->Get(pattern.toStdString(), std::move(handler));
}

void HttpListener::post(const QString& pattern, RawHandler handler)
{
    server_->Post(pattern.toStdString(), std::move(handler));
}

void HttpListener::post(const QString& pattern, ReadingHandler handler)
{
    server_->Post(pattern.toStdString(), std::move(handler));
}

void HttpListener::answeringBeforeBody()
{
    CappedHttpServer::answeringBeforeBody();
}

void HttpListener::setReadTimeout(int seconds)
{
    server_->set_read_timeout(seconds);
}

bool HttpListener::refuseOverlongBody(const httplib::Request& req, httplib::Response& res) const
{
    // A body of no announced length would be read in whole before any handler could weigh it;
    // the app always says how long its bodies are, so such a body is refused before it is read.
    if (req.has_header("Transfer-Encoding")) {
        answeringBeforeBody();
        res.status = 411;
        res.set_header("Connection", "close");
        res.set_content("length required", "text/plain");
        return true;
    }
    if (!req.has_header("Content-Length"))
        return false;
    const qint64 limit = req.path == commandPath_ ? maxCommandBytes_ : maxOtherBytes_;
    bool ok = false;
    const std::string announced = req.get_header_value("Content-Length");
    const qint64 length = QString::fromUtf8(announced.data(), qsizetype(announced.size())).toLongLong(&ok);
    if (ok && length >= 0 && length <= limit)
        return false;
    answeringBeforeBody();
    res.status = 413;
    res.set_header("Connection", "close");
    res.set_content("body too long", "text/plain");
    return true;
}

std::optional<quint16> HttpListener::start(quint16 port, const QString& address, int connectionCap,
                                           int headDeadlineSeconds)
{
    server_->new_task_queue = [connectionCap]() { return new ConnectionThreads(connectionCap); };
    server_->setHeadDeadline(headDeadlineSeconds);
    // The library's default also sets SO_REUSEPORT, under which a second server binds a port in
    // use and the system shares the requests out between the two: reuse the address only.
    server_->set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    const std::string host = address.toStdString();
    if (port == 0) {
        const int bound = server_->bind_to_any_port(host);
        if (bound <= 0)
            return std::nullopt;
        port = quint16(bound);
    } else if (!server_->bind_to_port(host, port)) {
        return std::nullopt;
    }
    widenBacklog(port);
    thread_ = std::thread([this]() { server_->listen_after_bind(); });
    // The socket is bound and listening already; wait until the accept loop runs.
    while (!server_->is_running())
        std::this_thread::yield();
    return port;
}

void HttpListener::stop()
{
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}
