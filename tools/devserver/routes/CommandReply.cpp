#include "tools/devserver/routes/CommandReply.h"

// Questions and watches book their prices and move the balances, so the screens must not say
// "限时免费": the switch is off, which shows the plain play badge and never a price.
const QString CommandReply::paySwitch = QStringLiteral("false");

const QString CommandReply::notSignedIn = QStringLiteral("登录已过期，请重新登录");
const QString CommandReply::badParameters = QStringLiteral("参数错误");
const QString CommandReply::noVideo = QStringLiteral("视频不存在");

QVariantMap CommandReply::ok(const QVariantMap& data)
{
    QVariantMap reply{{"base", QVariantMap{{"status", "0"}, {"errtext", ""}, {"pay_switch", paySwitch}}}};
    if (!data.isEmpty())
        reply.insert("data", data);
    return reply;
}

QVariantMap CommandReply::ok(const QVariant& data)
{
    return QVariantMap{{"base", QVariantMap{{"status", "0"}, {"errtext", ""}, {"pay_switch", paySwitch}}},
                       {"data", data}};
}

QVariantMap CommandReply::fail(const QString& errtext, const QString& status)
{
    return {{"base", QVariantMap{{"status", status}, {"errtext", errtext}, {"pay_switch", paySwitch}}}};
}
