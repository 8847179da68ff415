#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QUrl>
#include <functional>

using FormFields = QList<QPair<QString, QString>>;

// Form posts and plain downloads. A reply is any 2xx status with its raw body; anything else
// (no connection, timeout, other status) is a failure with a text. Callbacks run on the main
// thread, at most one per request, and never after `context` is gone. No retry, no queue.
class HttpClient : public QObject {
    Q_OBJECT
public:
    using Success = std::function<void(const QByteArray& body)>;
    using Failure = std::function<void(const QString& error)>;

    static constexpr qint64 timeoutMs = 30000;

    static HttpClient& shared();

    void postForm(const QUrl& url, const FormFields& fields, QObject* context, Success success, Failure failure);
    void get(const QUrl& url, QObject* context, Success success, Failure failure);

    // application/x-www-form-urlencoded with every reserved byte escaped: "+", "/" and "=" of
    // Base64 values arrive as sent.
    static QByteArray formEncode(const FormFields& fields);

    QNetworkAccessManager& manager() { return manager_; }

    // Ends every request still under way as the app's end would: no callback of theirs runs,
    // now or later. Tests start the next app in the same process and must not get the last
    // one's replies (or its failures once its server is gone).
    void resetForTesting();

private:
    void track(QNetworkReply* reply, QObject* context, Success success, Failure failure);
    QNetworkAccessManager manager_;
};
