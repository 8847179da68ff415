#pragma once

#include <QUrl>

// WeChat hands a payment's result back by opening "<WeChat app id>://pay/..." in this app. The
// payments part of the app confirms it with the server (its payResult route); such URLs never
// go to the social client.
class WeChatPayRoute {
public:
    static bool isPayResult(const QUrl& url);
    static bool handle(const QUrl& url);
};
