#include "tools/devserver/routes/CommandReply.h"

// Questions and watches book their prices and move the balances, so the screens must not say
// "限时免费": the switch is off, which shows the plain play badge and never a price.
const QString CommandReply::paySwitch = QStringLiteral("false");

const QString CommandReply::notSignedIn = QStringLiteral("登录已过期，请重新登录");
const QString CommandReply::badParameters = QStringLiteral("参数错误");
const QString CommandReply::noVideo = QStringLiteral("视频不存在");

namespace {
QVariantMap base(const QString& status, const QString& errtext)
{
    return {{"status", status}, {"errtext", errtext}, {"pay_switch", CommandReply::paySwitch}};
}
}

QVariantMap CommandReply::ok(const QVariantMap& data)
{
    if (data.isEmpty())
        return {{"base", base("0", "")}};
    return ok(QVariant(data));
}

QVariantMap CommandReply::ok(const QVariant& data)
{
    return {{"base", base("0", "")}, {"data", data}};
}

QVariantMap CommandReply::fail(const QString& errtext, const QString& status)
{
    return {{"base", base(status, errtext)}};
}
