#include "core/net/RequestService.h"

#include "core/net/ArrivalOrder.h"
#include "core/net/BodyCipher.h"
#include "core/net/NetworkState.h"
#include "core/net/ServerReply.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/JsonVariantReader.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/HttpClient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

// One request's callbacks; `alive` is false once the context that asked has gone.
struct RequestService::Callbacks {
    AnyParse parse;
    AnySuccess success;
    ErrorHandler failure;
    QPointer<QObject> context;
    bool hasContext;
    bool alive() const { return !hasContext || context; }
};

RequestService::RequestService() : order_(std::make_unique<ArrivalOrder>()) {}

RequestService::~RequestService() = default;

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
    // The cipher gives only well-formed UTF-8.
    return JsonVariantReader::readObject(*plain, JsonVariantReader::Encoding::CheckedUtf8);
}

FormFields RequestService::requestForm(QVariantMap& envelope)
{
    const auto data = BodyCipher::encryptAESBytes(envelopeJson(envelope));
    return {{"data", QString::fromLatin1(data.value_or(QByteArray()))},
            {"mac", Sandbox::vendorIdentifier()},
            {"imei", "lumeko"}};
}

void RequestService::showNetworkAlertOnce()
{
    NetworkState& state = NetworkState::shared();
    if (state.networkAlertShown() == QLatin1String("YES"))
        return;
    SharedHelpers::showMessage(QStringLiteral("您的网络不给力,请检测网络"));
    state.setNetworkAlertShown("YES");
}

void RequestService::showServerDataAlertOnce()
{
    NetworkState& state = NetworkState::shared();
    if (state.serverDataAlertShown())
        return;
    SharedHelpers::showMessage(QStringLiteral("服务器返回的数据无法识别"));
    state.setServerDataAlertShown(true);
}

void RequestService::send(QVariantMap envelope, ReplyHandler success, ErrorHandler failure, QObject* context)
{
    post(
        std::move(envelope), {}, [success](QVariantMap reply, std::any&) { success(std::move(reply)); },
        std::move(failure), context);
}

void RequestService::post(QVariantMap envelope, AnyParse parse, AnySuccess success, ErrorHandler failure,
                          QObject* context)
{
    const FormFields form = requestForm(envelope);
    auto callbacks = std::make_shared<const Callbacks>(
        Callbacks{std::move(parse), std::move(success), std::move(failure), context, context != nullptr});
    // The client carries no context: the network alert and the pay switch are the run's, and
    // must happen even when the screen that asked has gone.
    HttpClient::shared().postForm(
        QUrl(endpoint()), form, nullptr, [this, callbacks](const QByteArray& body) { replyArrived(body, callbacks); },
        [this, callbacks](const QString& error) { transportFailed(error, callbacks); });
}

void RequestService::receive(const QByteArray& body, ReplyHandler success, ErrorHandler failure, QObject* context)
{
    replyArrived(body,
                 std::make_shared<const Callbacks>(
                     Callbacks{{},
                               [success](QVariantMap reply, std::any&) { success(std::move(reply)); },
                               std::move(failure),
                               context,
                               context != nullptr}));
}

int RequestService::repliesUnderWay() const
{
    return order_->waiting();
}

// A reply as the pool hands it over: the map, and the record when the caller parses one.
struct RequestService::Decoded {
    std::optional<QVariantMap> reply;
    std::any record;
};

void RequestService::replyArrived(const QByteArray& body, std::shared_ptr<const Callbacks> callbacks)
{
    const quint64 place = order_->take();
    Dispatch::serial([this, body, callbacks, place]() {
        freeDelivered();
        auto decoded = std::make_shared<Decoded>();
        decoded->reply = decodeReply(body);
        if (decoded->reply && callbacks->parse)
            decoded->record = callbacks->parse(*decoded->reply);
        Dispatch::main([this, decoded = std::move(decoded), callbacks, place]() mutable {
            order_->ready(place, [this, decoded = std::move(decoded), callbacks]() mutable {
                deliver(*decoded, *callbacks);
                keepForFreeing(std::move(decoded));
            });
        });
    });
}

// Unless a screen kept it, a delivered reply's memory goes back on the pool, with the next reply
// decoded there: freeing a long list's maps costs the main thread nothing, and no thread is
// woken for it alone.
void RequestService::keepForFreeing(std::shared_ptr<Decoded> decoded)
{
    const std::lock_guard lock(deliveredMutex_);
    delivered_.push_back(std::move(decoded));
}

void RequestService::freeDelivered()
{
    std::vector<std::shared_ptr<Decoded>> gone;
    const std::lock_guard lock(deliveredMutex_);
    gone.swap(delivered_);
}

void RequestService::deliver(Decoded& decoded, const Callbacks& callbacks)
{
    if (!decoded.reply) {
        if (callbacks.alive())
            callbacks.failure(undecodableReplyText());
        showServerDataAlertOnce();
        return;
    }
    NetworkState::shared().setPay_switch(ServerReply::text(decoded.reply->value("base").toMap().value("pay_switch")));
    if (callbacks.alive())
        callbacks.success(*decoded.reply, decoded.record);
}

void RequestService::transportFailed(const QString& error, std::shared_ptr<const Callbacks> callbacks)
{
    order_->ready(order_->take(), [error, callbacks]() {
        if (callbacks->alive())
            callbacks->failure(error);
        showNetworkAlertOnce();
    });
}
