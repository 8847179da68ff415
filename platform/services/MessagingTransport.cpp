#include "platform/services/MessagingTransport.h"

#include "platform/foundation/MessagingWire.h"
#include "platform/services/MessagingClient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTimer>

MessagingTransport::MessagingTransport(QObject* parent) : QObject(parent) {}

void MessagingTransport::open(const QUrl& navigation, const QString& appKey, const QString& token, Events events)
{
    close(false, MessagingClient::ConnectionCancelled);
    events_ = std::move(events);
    appKey_ = appKey;
    token_ = token;
    stage_ = Stage::Navigating;
    if (!network_)
        network_ = new QNetworkAccessManager(this);
    QNetworkRequest request(navigation);
    request.setRawHeader("App-Key", appKey.toUtf8());
    // A one-off request: no idle connection left behind for the server to wait on.
    request.setRawHeader("Connection", "close");
    request.setTransferTimeout(handshakeTimeoutMs);
    QNetworkReply* reply = network_->get(request);
    const quint64 generation = generation_;
    connect(reply, &QNetworkReply::finished, this, [this, reply, generation]() {
        reply->deleteLater();
        if (generation == generation_ && stage_ == Stage::Navigating)
            navigated(reply);
    });
}

void MessagingTransport::navigated(QNetworkReply* reply)
{
    if (reply->error() != QNetworkReply::NoError)
        return fail(MessagingClient::ServerUnreachable);
    // Only a port comes back: the messaging server is always on the navigation host, so an
    // answer cannot send the client elsewhere.
    const QJsonDocument doc = QJsonDocument::fromJson(reply->read(64 * 1024));
    const int port = doc.object().value("port").toInt();
    if (port <= 0 || port > 65535)
        return fail(MessagingClient::ServerUnreachable);
    openSocket(reply->url().host(), quint16(port));
}

void MessagingTransport::openSocket(const QString& host, quint16 port)
{
    stage_ = Stage::Handshaking;
    socket_ = new QTcpSocket(this);
    if (!handshakeTimer_) {
        handshakeTimer_ = new QTimer(this);
        handshakeTimer_->setSingleShot(true);
        connect(handshakeTimer_, &QTimer::timeout, this, [this]() {
            if (stage_ == Stage::Handshaking)
                fail(MessagingClient::ConnectTimeout);
        });
    }
    handshakeTimer_->start(handshakeTimeoutMs);
    connect(socket_, &QTcpSocket::connected, this, [this]() {
        socket_->write(MessagingWire::line({{"op", "connect"}, {"app_key", appKey_}, {"token", token_}}));
    });
    connect(socket_, &QTcpSocket::readyRead, this, &MessagingTransport::readLines);
    connect(socket_, &QTcpSocket::disconnected, this, &MessagingTransport::socketGone);
    connect(socket_, &QTcpSocket::errorOccurred, this, &MessagingTransport::socketGone);
    socket_->connectToHost(host, port);
}

void MessagingTransport::readLines()
{
    if (!socket_)
        return;
    buffer_.append(socket_->readAll());
    bool overflow = false;
    for (const QVariantMap& line : MessagingWire::takeLines(buffer_, overflow))
        if (!handleLine(line))
            return;
    if (overflow)
        socketGone();
}

bool MessagingTransport::handleLine(const QVariantMap& line)
{
    const QString op = line.value("op").toString();
    if (stage_ == Stage::Handshaking) {
        if (op == QLatin1String("connected")) {
            stage_ = Stage::Open;
            handshakeTimer_->stop();
            if (events_.connected)
                events_.connected(line.value("user_id").toString());
            return true;
        }
        if (op == QLatin1String("rejected")) {
            const auto rejected = events_.rejected;
            abandon();
            if (rejected)
                rejected();
            return false;
        }
        if (op == QLatin1String("error")) {
            fail(line.value("code").toInt());
            return false;
        }
        return true;
    }
    if (stage_ != Stage::Open)
        return false;
    if (op == QLatin1String("message")) {
        if (events_.message)
            events_.message(line);
        return stage_ == Stage::Open;
    }
    if (op == QLatin1String("status")) {
        const auto status = events_.status;
        abandon();
        if (status)
            status(line.value("status").toInt());
        return false;
    }
    return true;
}

void MessagingTransport::socketGone()
{
    if (stage_ == Stage::Open) {
        const auto dropped = events_.dropped;
        abandon();
        if (dropped)
            dropped();
    } else if (stage_ == Stage::Handshaking) {
        fail(MessagingClient::ServerUnreachable);
    }
}

void MessagingTransport::fail(int code)
{
    const auto failed = events_.failed;
    abandon();
    if (failed)
        failed(code);
}

void MessagingTransport::close(bool logout, int cancelCode)
{
    // Also while the handshake runs: the server reads the logout after the connect line.
    if (socket_ && logout && socket_->state() == QAbstractSocket::ConnectedState) {
        socket_->write(MessagingWire::line({{"op", "logout"}}));
        socket_->flush();
    }
    if (stage_ == Stage::Navigating || stage_ == Stage::Handshaking)
        fail(cancelCode);
    else
        abandon();
}

void MessagingTransport::acknowledge(const QString& uid)
{
    if (stage_ == Stage::Open && !uid.isEmpty())
        socket_->write(MessagingWire::line({{"op", "ack"}, {"uid", uid}}));
}

void MessagingTransport::abandon()
{
    ++generation_;
    stage_ = Stage::Idle;
    events_ = {};
    buffer_.clear();
    if (handshakeTimer_)
        handshakeTimer_->stop();
    if (!socket_)
        return;
    socket_->disconnect(this);
    socket_->disconnectFromHost();
    socket_->deleteLater();
    socket_ = nullptr;
}
