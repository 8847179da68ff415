#include "core/app/WeChatPayRoute.h"

#include "platform/foundation/Configuration.h"

namespace {
WeChatPayRoute::Handler& handler()
{
    static WeChatPayRoute::Handler current;
    return current;
}
}

bool WeChatPayRoute::isPayResult(const QUrl& url)
{
    const QString appId = Configuration::value("social/wechat_app_id");
    return !appId.isEmpty() && url.toString().startsWith(appId + "://pay/");
}

void WeChatPayRoute::setHandler(Handler newHandler)
{
    handler() = std::move(newHandler);
}

bool WeChatPayRoute::handle(const QUrl& url)
{
    return handler() ? handler()(url) : false;
}
