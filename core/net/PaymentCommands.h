#pragma once

#include "core/net/CommandFailure.h"

#include <QDateTime>
#include <QObject>

// Orders for what costs money in the Q&A feature, and the confirmation of a WeChat payment.
// The order is the whole payment step the app takes: an accepted order counts as paid.
class PaymentCommands {
public:
    // What a confirmed payment bought; the server's "payment_flag" "1" and "2".
    enum class Purchase { StarQuestion, Onlook };

    // "submitquestiontovip": a paid question to a star; the text goes as Base64, a private
    // question as "question_private" "1".
    static void askStar(const QString& answerUser, const QString& questionText, bool questionPrivate,
                        const QString& questionPrice, QObject* context,
                        std::function<void(const QString& orderId)> done, FailureHandler failed);
    // "onlookanswer": paying to watch an answer.
    static void onlook(const QString& questionId, const QString& onlookPrice, QObject* context,
                       std::function<void(const QString& orderId)> done, FailureHandler failed);
    // "confirmpayment": hands back "data"."pay_state".
    static void confirmPayment(const QString& orderId, Purchase purchase, QObject* context,
                               std::function<void(const QString& payState)> done, FailureHandler failed);

    // The order's "time": milliseconds since 1970 of the UTC+8 wall clock at `now`, with six
    // decimals.
    static QString orderTime(const QDateTime& now);
    // "data"."order_id" of an accepted order; "" when the reply has none.
    static QString parseOrderId(const QVariantMap& reply);
    static QString parsePayState(const QVariantMap& reply);
};
