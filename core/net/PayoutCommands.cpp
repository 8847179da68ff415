/*
 * Reads the user's money totals and binds the WeChat account for payouts. The amounts stay texts
 * from reply to caller, so nothing is rounded or converted on the way.
 */
#include "core/net/PayoutCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"

void PayoutCommands::balance(QObject* context, std::function<void(const Balance&)> done, FailureHandler failed)
{
    CommandCall::sendNeeding<Balance>(Envelope::make("usermoneybalance"), QString(), parseBalance, context,
                                      std::move(done), std::move(failed));
}

void PayoutCommands::bindWeChat(const QString& unionId, const QString& openId, QObject* context,
                                std::function<void()> done, FailureHandler failed)
{
    // The union id goes out twice, as the login name and as the WeChat union id. Both parameters
    // are texts, so swapping them would still compile.
    const QVariantMap info{{"login_name_id", unionId}, {"weixin_open_id", openId}, {"weixin_union_id", unionId}};
    CommandCall::send(Envelope::make("bindingwechat", info), context, std::move(done), std::move(failed));
}

PayoutCommands::Balance PayoutCommands::parseBalance(const QVariantMap& reply)
{
    const QVariantMap data = ServerReply::data(reply);
    // Filled by position: income first, then expense, as Balance declares them.
    return {ServerReply::text(data.value("income_total")), ServerReply::text(data.value("expense_total"))};
}
