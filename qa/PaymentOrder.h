#pragma once

#include "core/net/PaymentCommands.h"
#include "core/shell/WeakDelegate.h"
#include "qa/OrderRequest.h"
#include "qa/PaymentResultDelegate.h"

#include <memory>

// One order placed with the app server: a question to a star ("submitquestiontovip") or
// watching an answer ("onlookanswer"). The server's acceptance counts as paid. The order lives
// while its requests are under way, even after a newer one replaced it, and reports to the
// receiver it was given; a receiver that has gone hears nothing, though a refusal still shows
// its alert. It belongs to the user who placed it: once another is signed in (or no one), it
// confirms, tells and shows nothing.
class PaymentOrder : public std::enable_shared_from_this<PaymentOrder> {
public:
    explicit PaymentOrder(PaymentResultDelegate* receiver);

    // Sends the order.
    void place(const OrderRequest& request);
    // A WeChat payment of this order went through: asks the server for its state, once, and
    // only for an order the server gave an id.
    bool confirm();

    QString orderId() const { return orderId_; }

private:
    // Whoever placed the order is still the one signed in.
    bool ownerSignedIn() const;
    void report(int code);
    void accepted(const QString& orderId);

    const QString owner_;
    QString orderId_;
    PaymentCommands::Purchase purchase_ = PaymentCommands::Purchase::StarQuestion;
    bool confirmed_ = false;
    bool toldPaid_ = false;
    WeakDelegate<PaymentResultDelegate> receiver_;
};
