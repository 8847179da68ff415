#include "core/net/RequestService.h"

#include "core/net/BodyCipher.h"
#include "core/net/NetworkState.h"
#include "core/net/ServerReply.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/HttpClient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

RequestService& RequestService::instance()
{
    static RequestService service;
    return service;
}

QString RequestService::endpoint()
{
    return "http://" + Configuration::value("server/host") + "/lumeko/zqv/vszqvfori.do";
}

QString RequestService::undecodableReplyText()
{
    return QStringLiteral("服务器返回的数据无法识别");
}

QByteArray RequestService::envelopeJson(QVariantMap& envelope)
{
    QVariantMap base = envelope.value("base").toMap();
    base.insert("client_vername", QStringLiteral(LUMEKO_SHORT_VERSION));
    base.insert("client_vercode", QStringLiteral("3"));
    base.insert("business", QStringLiteral("lumeko-zqv-ios-appstore"));
    envelope.insert("base", base);
    return QJsonDocument(QJsonObject::fromVariantMap(envelope)).toJson(QJsonDocument::Compact);
}

std::optional<QVariantMap> RequestService::decodeReply(const QByteArray& body)
{
    const auto plain = BodyCipher::decryptAESBytes(body.trimmed());
    if (!plain)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(*plain, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object().toVariantMap();
}

FormFields RequestService::requestForm(QVariantMap& envelope)
{
    const auto data = BodyCipher::encryptAESBytes(envelopeJson(envelope));
    return {{"data", QString::fromLatin1(data.value_or(QByteArray()))}, {"mac", Sandbox::vendorIdentifier()}, {"imei", "lumeko"}};
}

void RequestService::showNetworkAlertOnce()
{
    NetworkState& state = NetworkState::shared();
    if (state.networkAlertShown() == QLatin1String("YES"))
        return;
    SharedHelpers::showMessage(QStringLiteral("您的网络不给力,请检测网络"));
    state.setNetworkAlertShown("YES");
}

void RequestService::send(QVariantMap envelope, ReplyHandler success, ErrorHandler failure,
                                               QObject* context)
{
    const FormFields form = requestForm(envelope);
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    auto alive = [guard, hasContext]() { return !hasContext || guard; };
    // The client carries no context: the network alert and the pay switch are the run's, and
    // must happen even when the screen that asked has gone.
    HttpClient::shared().postForm(
        QUrl(endpoint()), form, nullptr,
        [alive, success, failure](const QByteArray& body) {
            const auto reply = decodeReply(body);
            if (!reply) {
                if (alive())
                    failure(undecodableReplyText());
                return;
            }
            NetworkState::shared().setPay_switch(ServerReply::text(reply->value("base").toMap().value("pay_switch")));
            if (alive())
                success(*reply);
        },
        [alive, failure](const QString& error) {
            if (alive())
                failure(error);
            showNetworkAlertOnce();
        });
}
