/*
 * Carries a URL from a second start of the app to the copy already running, over a local socket.
 * The starting copy calls send(), which blocks until it has a reply or a wait runs out. The
 * running copy calls listen(), then gathers each connection's bytes in buffers_ until a line is
 * whole, checks it with parse(), answers and passes a good URL to the opener. Both sides find each
 * other through socketPath(), so they must agree on the sandbox root.
 */
#include "core/app/UrlHandOff.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QStringDecoder>

UrlHandOff::UrlHandOff(Opener open, QObject* parent)
    : QObject(parent), open_(std::move(open)), server_(new QLocalServer(this))
{
    // The option takes effect when the socket is made, so it has to be set before listen().
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &UrlHandOff::accept);
}

UrlHandOff::~UrlHandOff() = default;

QString UrlHandOff::socketPath()
{
    // The runtime folder belongs to the user alone (mode 0700); the name tells homes apart and
    // stays short enough for a socket address.
    const QByteArray home = QDir(Sandbox::root()).absolutePath().toUtf8();
    // Sixteen hex digits keep 64 bits of the hash, the same length for a short home path and a
    // long one.
    const QString tag =
        QString::fromLatin1(QCryptographicHash::hash(home, QCryptographicHash::Sha256).toHex().left(16));
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/lumeko-" + tag + ".sock";
}

bool UrlHandOff::listen()
{
    const QString path = socketPath();
    // A socket made owner-only replaces whatever file has its name, so a copy already running
    // is asked first: it keeps its socket.
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(500)) {
        error_ = QStringLiteral("another copy of the app with this home is running");
        return false;
    }
    // What is left is a file from a copy that did not end cleanly.
    QLocalServer::removeServer(path);
    if (server_->listen(path))
        return true;
    error_ = server_->errorString();
    return false;
}

void UrlHandOff::accept()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket]() { buffers_.remove(socket); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket]() { read(socket); });
        Dispatch::after(connectionTimeoutMs, socket, [socket]() { socket->abort(); });
        // Bytes may have arrived before readyRead was connected, and no signal would come for
        // those.
        read(socket);
    }
}

void UrlHandOff::read(QLocalSocket* socket)
{
    QByteArray& buffer = buffers_[socket];
    // The two extra bytes leave room for the line end: a URL of 4096 bytes with "\r\n" makes 4098.
    buffer += socket->read(maxUrlBytes + 2 - buffer.size());
    const qsizetype end = buffer.indexOf('\n');
    if (end < 0 && buffer.size() <= maxUrlBytes)
        return;
    // One URL per connection: whatever follows the first line is not read.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    const QUrl url = end < 0 ? QUrl() : parse(buffer.left(end));
    // `buffer` refers into the hash and is dead after this, so the URL is parsed first.
    buffers_.remove(socket);
    // The answer goes out before the opener runs, so a slow opener does not use up the sender's
    // wait; "ok" means accepted, not opened.
    answer(socket, url.isValid());
    if (url.isValid() && open_)
        open_(url);
}

void UrlHandOff::answer(QLocalSocket* socket, bool taken)
{
    socket->write(taken ? "ok\n" : "bad\n");
    socket->flush();
    socket->disconnectFromServer();
}

QUrl UrlHandOff::parse(const QByteArray& line)
{
    QByteArray bytes = line;
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    if (bytes.isEmpty() || bytes.size() > maxUrlBytes)
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return {};
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return {};
    // A scheme is required as well: "page/1" is a valid relative URL but is refused.
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty() ? url : QUrl();
}

UrlHandOff::SendResult UrlHandOff::send(const QString& text, int timeoutMs)
{
    const QByteArray bytes = text.toUtf8();
    // The receiver stops at the first newline, so text holding one would arrive cut short.
    if (bytes.size() > maxUrlBytes || bytes.contains('\n'))
        return SendResult::Refused;
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(timeoutMs))
        return SendResult::NoRunningApp;
    socket.write(bytes + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return SendResult::NoRunningApp;
    QByteArray reply;
    while (!reply.contains('\n') && socket.waitForReadyRead(timeoutMs))
        reply += socket.readAll();
    // A copy that took the bytes but gave no answer in time counts as Refused, not as
    // NoRunningApp.
    return reply.startsWith("ok\n") ? SendResult::Handed : SendResult::Refused;
}
