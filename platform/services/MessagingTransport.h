#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QTcpSocket;
class QTimer;

// The messaging client's connection, living on the client's own thread. It asks the service's
// navigation address where the messaging server is, opens a TCP connection there, presents the
// app key and token, and then reads the server's lines. Every event goes to the callbacks of
// the attempt that caused it; a newer attempt or a close silences the older one.
class MessagingTransport : public QObject {
    Q_OBJECT
public:
    struct Events {
        std::function<void(const QString& userId)> connected;
        std::function<void()> rejected;
        std::function<void(int code)> failed;
        std::function<void(const QVariantMap& message)> message;
        // The server reported a status and closed.
        std::function<void(int status)> status;
        // An open connection was lost.
        std::function<void()> dropped;
    };

    static constexpr int handshakeTimeoutMs = 10000;

    explicit MessagingTransport(QObject* parent = nullptr);

    // Client thread only.
    void open(const QUrl& navigation, const QString& appKey, const QString& token, Events events);
    // Ends the connection; with `logout` the server is told to forget this device first. A
    // pending attempt fails with `cancelCode`.
    void close(bool logout, int cancelCode);
    bool isOpen() const { return stage_ == Stage::Open; }
    // Tells the server the message is kept, so it is not delivered again. Nothing when the
    // connection is gone: the server delivers it again on the next one.
    void acknowledge(const QString& uid);
    // Drops the connection and the current attempt's callbacks without calling any.
    void abandon();

private:
    enum class Stage { Idle, Navigating, Handshaking, Open };

    void navigated(QNetworkReply* reply);
    void openSocket(const QString& host, quint16 port);
    void readLines();
    // Returns false when the line ended the connection.
    bool handleLine(const QVariantMap& line);
    void socketGone();
    void fail(int code);

    Stage stage_ = Stage::Idle;
    quint64 generation_ = 0;
    QString appKey_;
    QString token_;
    Events events_;
    QNetworkAccessManager* network_ = nullptr;
    QTcpSocket* socket_ = nullptr;
    QTimer* handshakeTimer_ = nullptr;
    QByteArray buffer_;
};
