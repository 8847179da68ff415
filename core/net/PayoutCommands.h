#pragma once

#include "core/net/CommandFailure.h"

#include <QObject>

// What the user earned from answers and onlookers, and the WeChat wallet it is paid into.
class PayoutCommands {
public:
    // Amounts in fen, as the server writes them.
    struct Balance {
        QString income_total;
        QString expense_total;
    };

    // "usermoneybalance".
    static void balance(QObject* context, std::function<void(const Balance&)> done, FailureHandler failed);
    // "bindingwechat": the WeChat account that payouts go to.
    static void bindWeChat(const QString& unionId, const QString& openId, QObject* context, std::function<void()> done,
                           FailureHandler failed);

    static Balance parseBalance(const QVariantMap& reply);
};
