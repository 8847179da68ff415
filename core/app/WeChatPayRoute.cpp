/*
 * Recognises payment results by their URL prefix and passes them to the router.
 */
#include "core/app/WeChatPayRoute.h"

#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "platform/foundation/Configuration.h"

bool WeChatPayRoute::isPayResult(const QUrl& url)
{
    const QString appId = Configuration::value("social/wechat_app_id");
    // Without a configured id the prefix would shrink to "://pay/", so nothing matches then.
    return !appId.isEmpty() && url.toString().startsWith(appId + "://pay/");
}

bool WeChatPayRoute::handle(const QUrl& url)
{
    return Router::open(ShellRoutes::payResult, url);
}
