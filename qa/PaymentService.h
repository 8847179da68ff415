#pragma once

#include "core/shell/WeakDelegate.h"
#include "qa/OrderRequest.h"
#include "qa/PaymentResultDelegate.h"

#include <QUrl>
#include <memory>

class CoinPurchase;
class PaymentOrder;

// The pay object of the whole run: places each order through a new PaymentOrder (the current
// one), and takes WeChat's payment results, which confirm the current order with the server.
class PaymentService {
public:
    static PaymentService& shared();

    // Who hears the outcome of the next order; a receiver that goes away hears nothing.
    void setPayResultDelegate(PaymentResultDelegate* receiver) { receiver_.set(receiver); }
    PaymentResultDelegate* payResultDelegate() const { return receiver_.get(); }

    void placeOrder(const OrderRequest& request);
    std::shared_ptr<PaymentOrder> currentOrder() const { return current_; }

    // A payment response with WeChat's error code: 0 confirms the current order (once, and
    // only one the server gave an id); anything else is ignored.
    void payResponse(int errorCode);
    // "<WeChat app id>://pay/?returnKey=&ret=N": the response with error code N. True when the
    // URL was such a result (whatever it said).
    bool handleWeChatUrl(const QUrl& url);

    // Buys the coin through the store when the device allows payments (nothing opens this yet).
    void invokeInAppPurchases();
    CoinPurchase* coinPurchase() const { return purchase_.get(); }

    // Tests: no current order, no receiver.
    void reset();

private:
    PaymentService() = default;

    WeakDelegate<PaymentResultDelegate> receiver_;
    std::shared_ptr<PaymentOrder> current_;
    std::unique_ptr<CoinPurchase> purchase_;
};
