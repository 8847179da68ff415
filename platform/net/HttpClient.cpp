/*
 * Sends posts and downloads through one QNetworkAccessManager and lets track() turn each reply
 * into a success or failure call. track() arms a timeout on the Clock; the finished handler
 * cancels it, schedules the reply's deletion and picks the callback. A timeout aborts the reply,
 * which also ends in finished, so there is a single way out.
 */
#include "platform/net/HttpClient.h"

#include "platform/foundation/Clock.h"
#include "platform/net/NetworkErrorText.h"

#include <QNetworkReply>
#include <QPointer>
#include <memory>

HttpClient& HttpClient::shared()
{
    static HttpClient* client = new HttpClient;
    return *client;
}

QByteArray HttpClient::formEncode(const FormFields& fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        // A space becomes %20, not "+": the value "a+b c" is sent as a%2Bb%20c.
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

void HttpClient::postForm(const QUrl& url, const FormFields& fields, QObject* context, Success success, Failure failure)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded; charset=utf-8");
    track(manager_.post(request, formEncode(fields)), context, std::move(success), std::move(failure));
}

void HttpClient::get(const QUrl& url, QObject* context, Success success, Failure failure)
{
    track(manager_.get(QNetworkRequest(url)), context, std::move(success), std::move(failure));
}

void HttpClient::resetForTesting()
{
    // Uploads use the manager directly: every reply under it goes, whoever listens to it.
    const QList<QNetworkReply*> replies = manager_.findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly);
    for (QNetworkReply* reply : replies) {
        // Listeners are cut before the delete, so nothing that happens during destruction can
        // reach a callback.
        disconnect(reply, &QNetworkReply::finished, nullptr, nullptr);
        delete reply;
    }
}

void HttpClient::track(QNetworkReply* reply, QObject* context, Success success, Failure failure)
{
    QPointer<QObject> guard(context);
    // The guard is null both for a destroyed context and for none given; this flag tells them
    // apart, so requests without a context still get their callback.
    const bool hasContext = context != nullptr;
    // Shared by both lambdas, and set before abort(), which can emit finished within the call.
    auto timedOut = std::make_shared<bool>(false);
    // The timeout runs on the app's clock, so tests can let 30 s pass without waiting.
    const Clock::TaskId timeout = Clock::current().schedule(timeoutMs, reply, [reply, timedOut]() {
        *timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [=]() {
        Clock::current().cancel(timeout);
        // Deferred because the reply is still emitting its signal and its body is read below.
        reply->deleteLater();
        if (hasContext && !guard)
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Comes first because a reply cut off in mid-body may already carry status 200.
        if (*timedOut)
            return failure(NetworkErrorText::timedOut());
        if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300)
            return success(reply->readAll());
        // Qt reports an error for a 404 as well, so the status is checked before the transport
        // error. Status 0 means no HTTP answer arrived.
        if (status != 0 && (status < 200 || status >= 300))
            return failure(NetworkErrorText::httpStatus(status));
        failure(NetworkErrorText::transport(reply->error()));
    });
}
