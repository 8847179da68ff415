#pragma once

#include <QUrl>
#include <functional>

// WeChat hands a payment's result back by opening "<WeChat app id>://pay/..." in this app. The
// payments part of the app plugs in the handler that confirms it with the server; such URLs
// never go to the social client.
class WeChatPayRoute {
public:
    using Handler = std::function<bool(const QUrl& url)>;

    static bool isPayResult(const QUrl& url);
    static void setHandler(Handler handler);
    // False when no handler is plugged in.
    static bool handle(const QUrl& url);
};
