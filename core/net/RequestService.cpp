#include "core/net/RequestService.h"

#include "core/net/ArrivalOrder.h"
#include "core/net/BodyCipher.h"
#include "core/net/NetworkState.h"
#include "core/net/ServerReply.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/HttpClient.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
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

RequestService::RequestService() : order_(std::make_unique<ArrivalOrder>()), mainThreadContext_(new QObject)
{
    // One thread, kept while the service lives: replies decode one after another, and no thread
    // is started for each.
    replyWorker_.setMaxThreadCount(1);
    replyWorker_.setExpiryTimeout(-1);
    // The application object goes before this static does; a reply still being decoded then
    // must not post to it, nor run into a service that is being destroyed.
    qAddPostRoutine([]() { shared().stopReplyWorker(); });
}

RequestService::~RequestService()
{
    stopReplyWorker();
}

void RequestService::stopReplyWorker()
{
    replyWorker_.waitForDone();
    mainThreadContext_.reset();
}

void RequestService::runOnReplyWorker(std::function<void()> task)
{
    replyWorker_.start(std::move(task));
}

void RequestService::waitForReplyWorker()
{
    replyWorker_.waitForDone();
}

RequestService& RequestService::shared()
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
    // Anything but one whole JSON object (cut short, bytes after it, an array) is no reply.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(*plain, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object().toVariantMap();
}

std::optional<FormFields> RequestService::requestForm(QVariantMap& envelope)
{
    const auto data = BodyCipher::encryptAESBytes(envelopeJson(envelope));
    if (!data)
        return std::nullopt;
    return FormFields{{"data", QString::fromLatin1(*data)}, {"mac", Sandbox::vendorIdentifier()}, {"imei", "lumeko"}};
}

QString RequestService::requestNotSealedText()
{
    return QStringLiteral("请求无法加密，未发送");
}

void RequestService::showNetworkAlertOnce()
{
    NetworkState& state = NetworkState::shared();
    if (state.networkAlertShown())
        return;
    SharedHelpers::showMessage(QStringLiteral("您的网络不给力,请检测网络"));
    state.setNetworkAlertShown(true);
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
    if (!mainThreadContext_)
        return;  // the application is going
    const auto form = requestForm(envelope);
    auto callbacks = std::make_shared<const Callbacks>(
        Callbacks{std::move(parse), std::move(success), std::move(failure), context, context != nullptr});
    if (!form) {
        // An empty "data" field would reach the server as a request it cannot read: the failure
        // is said instead, later and in its turn, as a reply's would be.
        const quint64 place = order_->take();
        Dispatch::main(mainThreadContext_.get(), [this, place, callbacks]() {
            order_->ready(place, [callbacks]() {
                if (callbacks->alive())
                    callbacks->failure(requestNotSealedText());
            });
        });
        return;
    }
    // The client carries no context: the network alert and the pay switch are the run's, and
    // must happen even when the screen that asked has gone.
    HttpClient::shared().postForm(
        QUrl(endpoint()), *form, nullptr, [this, callbacks](const QByteArray& body) { replyArrived(body, callbacks); },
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
    if (!mainThreadContext_)
        return;  // the application is going
    const quint64 place = order_->take();
    QObject* const context = mainThreadContext_.get();
    replyWorker_.start([this, body, callbacks = std::move(callbacks), place, context]() mutable {
        auto decoded = std::make_shared<Decoded>();
        decoded->reply = decodeReply(body);
        if (decoded->reply && callbacks->parse)
            decoded->record = callbacks->parse(*decoded->reply);
        // The callbacks go with the hand-over, so that they end on the main thread, where the
        // screen that gave them lives.
        Dispatch::main(context,
                       [this, decoded = std::move(decoded), callbacks = std::move(callbacks), place]() mutable {
                           order_->ready(place, [decoded = std::move(decoded), callbacks]() {
                               deliver(*decoded, *callbacks);
                           });
                       });
    });
}

void RequestService::deliver(Decoded& decoded, const Callbacks& callbacks)
{
    if (!decoded.reply) {
        if (callbacks.alive())
            callbacks.failure(undecodableReplyText());
        showServerDataAlertOnce();
        return;
    }
    NetworkState::shared().setPaySwitch(ServerReply::text(decoded.reply->value("base").toMap().value("pay_switch")));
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
