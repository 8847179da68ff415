#pragma once

// Who placed an order hears its outcome: 0 paid (the order was accepted, or a confirmation
// says "pay_state" "1"), 1 failed, 2 another payment state.
class PaymentResultDelegate {
public:
    virtual ~PaymentResultDelegate() = default;
    virtual void paymentFinished(int code) = 0;
};
