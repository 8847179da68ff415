#pragma once

#include <QHash>
#include <QObject>
#include <QUrl>
#include <functional>

class QLocalServer;
class QLocalSocket;

// A second start of the app with a URL (the way another app opens a URL into this one on the
// phone) passes the URL to the copy already running and ends. The running copy listens on a
// local socket in the user's runtime folder that only the same user can open; a connection
// carries one URL of at most maxUrlBytes, ended by a newline, and is answered "ok" or "bad".
class UrlHandOff : public QObject {
    Q_OBJECT
public:
    static constexpr int maxUrlBytes = 4096;
    // A peer that sends nothing useful does not hold its connection open for longer.
    static constexpr qint64 connectionTimeoutMs = 5000;

    enum class SendResult { Handed, Refused, NoRunningApp };

    using Opener = std::function<void(const QUrl& url)>;
    explicit UrlHandOff(Opener open, QObject* parent = nullptr);
    ~UrlHandOff() override;

    // Starts listening; false with errorString() when the socket cannot be made or another copy
    // of the app with the same home already listens.
    bool listen();
    QString errorString() const { return error_; }

    // The socket of the app whose home is the current sandbox: copies with other homes are
    // other apps.
    static QString socketPath();
    // Hands `text` to the running app (blocking, at most `timeoutMs`).
    static SendResult send(const QString& text, int timeoutMs = 3000);
    // The URL a connection carried, or an empty one when the bytes are not one whole URL.
    static QUrl parse(const QByteArray& line);

private:
    void accept();
    void read(QLocalSocket* socket);
    static void answer(QLocalSocket* socket, bool taken);

    Opener open_;
    QLocalServer* server_;
    QString error_;
    QHash<QLocalSocket*, QByteArray> buffers_;
};
