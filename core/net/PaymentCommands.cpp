/*
 * Places the orders for paid questions and onlooking, and confirms payments. Both orders go
 * through order(), which adds the time to the envelope's "base" before sending and hands back the
 * order id. confirmPayment takes such an id, builds its envelope directly and so sends no time.
 */
#include "core/net/PaymentCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "platform/foundation/Clock.h"

namespace {
// Eight hours in milliseconds: 28800 s * 1000 = 28800000.
constexpr qint64 utcPlusEightMs = 28800 * 1000;

// Orders always carry the token field, empty when nobody is signed in: the server refuses them.
void order(const QString& command, const QVariantMap& info, QObject* context, std::function<void(const QString&)> done,
           FailureHandler failed)
{
    QVariantMap envelope = Envelope::make(command, info);
    // toMap() gives a copy, so the changed "base" has to be put back into the envelope below, or
    // the time would not be sent. The command and the token already in it are kept.
    QVariantMap base = envelope.value("base").toMap();
    base.insert("time", PaymentCommands::orderTime(Clock::current().now()));
    envelope.insert("base", base);
    CommandCall::send<QString>(envelope, PaymentCommands::parseOrderId, context, std::move(done), std::move(failed));
}
}

void PaymentCommands::askStar(const QString& answerUser, const QString& questionText, bool questionPrivate,
                              const QString& questionPrice, QObject* context, std::function<void(const QString&)> done,
                              FailureHandler failed)
{
    // The flag and the price both go as texts. The price is passed on as the caller wrote it, with
    // no check or conversion here.
    const QVariantMap info{{"answer_user", answerUser},
                           {"question_content", Envelope::userText(questionText)},
                           {"question_private", questionPrivate ? QStringLiteral("1") : QStringLiteral("0")},
                           {"question_price", questionPrice}};
    order("submitquestiontovip", info, context, std::move(done), std::move(failed));
}

void PaymentCommands::onlook(const QString& questionId, const QString& onlookPrice, QObject* context,
                             std::function<void(const QString&)> done, FailureHandler failed)
{
    order("onlookanswer", {{"question_id", questionId}, {"onlook_price", onlookPrice}}, context, std::move(done),
          std::move(failed));
}

void PaymentCommands::confirmPayment(const QString& orderId, Purchase purchase, QObject* context,
                                     std::function<void(const QString&)> done, FailureHandler failed)
{
    // The flag has to match what the order was for: "1" for a question to a star, "2" for
    // onlooking.
    const QVariantMap info{{"order_id", orderId},
                           {"payment_flag",
                            purchase == Purchase::StarQuestion ? QStringLiteral("1") : QStringLiteral("2")}};
    CommandCall::send<QString>(Envelope::make("confirmpayment", info), parsePayState, context, std::move(done),
                               std::move(failed));
}

QString PaymentCommands::orderTime(const QDateTime& now)
{
    // The milliseconds since 1970 do not depend on the time zone `now` is given in, so the eight
    // hours are added exactly once. For 1970-01-01 00:00 UTC this is 0 + 28800000, written
    // "28800000.000000". The cast is needed because %f reads a double.
    return QString::asprintf("%f", double(now.toMSecsSinceEpoch() + utcPlusEightMs));
}

QString PaymentCommands::parseOrderId(const QVariantMap& reply)
{
    return ServerReply::text(ServerReply::data(reply).value("order_id"));
}

QString PaymentCommands::parsePayState(const QVariantMap& reply)
{
    return ServerReply::text(ServerReply::data(reply).value("pay_state"));
}
