/*
 * Keeps one current order for the whole run. Each placement replaces it and hands the new order
 * the receiver set at that moment, while a payment result arriving by URL goes to whichever order
 * is current by then.
 */
#include "qa/PaymentService.h"

#include "qa/CoinPurchase.h"
#include "qa/PaymentOrder.h"

#include <QUrlQuery>

PaymentService& PaymentService::shared()
{
    static PaymentService service;
    return service;
}

void PaymentService::placeOrder(const OrderRequest& request)
{
    // The order calls shared_from_this() in place(), so a shared_ptr has to own it first.
    current_ = std::make_shared<PaymentOrder>(receiver_.get());
    current_->place(request);
}

void PaymentService::payResponse(int errorCode)
{
    if (errorCode == 0 && current_)
        current_->confirm();
}

bool PaymentService::handleWeChatUrl(const QUrl& url)
{
    bool isNumber = false;
    // A failed toInt() returns 0, which is also the success code, so isNumber has to tell the two
    // apart.
    const int code = QUrlQuery(url).queryItemValue(QStringLiteral("ret")).toInt(&isNumber);
    // A result without a readable code says nothing about a payment.
    if (isNumber)
        payResponse(code);
    return true;
}

void PaymentService::invokeInAppPurchases()
{
    purchase_ = std::make_unique<CoinPurchase>();
    if (purchase_->validateAuthorization())
        purchase_->requestProductData(CoinPurchase::coin);
}

void PaymentService::reset()
{
    receiver_.set(nullptr);
    current_.reset();
    purchase_.reset();
}
